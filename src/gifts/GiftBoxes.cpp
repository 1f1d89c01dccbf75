// SPDX-License-Identifier: MIT
#include "gifts/GiftBoxes.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/BattleState.h"
#include "context/BattleContext.h"
#include "context/WeaponPopups.h"
#include "explosives/ExplosiveKinds.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "foundation/AllWeapons.h"
#include "foundation/PlayerOptions.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "gifts/Gifts.h"
#include "gifts/MysteryGift.h"
#include "gifts/MysteryItemChoice.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/ProgressStore.h"
#include "player/PlayerController.h"
#include "player/WeaponManager.h"
#include "player/WeaponSelection.h"
#include "presentation/TutorialManager.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;

namespace {

// Takes a gift box from its announcement to the tutorial, through the draw of its item, to the
// flight and the payout. The draw leaves its result in giftTarget, targetKind_, targetExplosive_
// and releasedItem. The fly event then lets Update carry the item's parent to the target, where
// GiftReachedTarget pays from those same fields, so the item has to be made before the flight
// ends. Saved progress decides which tutorial steps apply and feeds the draw.
constexpr int kBoxTutorialEndLevel = 2;

// Kinds count from 0 and explosive ids from 1, so kind 0 is id 1; savedExplosiveKinds goes the
// other way with id - 1.
ExplosiveId explosiveOf(std::int32_t kind) { return static_cast<ExplosiveId>(kind + 1); }

// Without the explosive slots on the screen: the kinds of the saved slots, ascending, slot 1
// holding the dynamite while its tutorial is due.
std::vector<std::int32_t> savedExplosiveKinds() {
  std::vector<std::int32_t> kinds;
  for (int n = 1; n <= 4; ++n) {
    int id = ProgressStore::GetInt(keys::slotExplosiveId(n));
    if (n == 1 && ProgressStore::GetInt(keys::DynamiteTutorial) == 0) id = 1;
    // Ids outside 1 to kCount, such as the 0 of an unset slot, are dropped. With the tutorial
    // done, saved ids 3, 0, 2, 1 become kinds 2, 1, 0 and sort to 0, 1, 2. Duplicates stay in the
    // list.
    if (id >= 1 && id <= ExplosiveKinds::kCount) kinds.push_back(id - 1);
  }
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

// Gives null for an index outside the list and for an empty name, so callers need one test for "no
// such item". The pointer leads into the caller's list and holds only while that list is
// unchanged.
const std::string* templateAt(const std::vector<std::string>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)].empty()) {
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}

// An item that is gone, or that carries no MysteryGift, counts as 0, so the payout then adds
// nothing.
std::int32_t countOf(const platform::Ref<GameObject>& item) {
  const auto* gift = item ? item->GetComponent<MysteryGift>() : nullptr;
  return gift != nullptr ? gift->countValue : 0;
}

}  // namespace

void GiftBoxes::Awake() {
  animator_ = gameObject().GetComponent<platform::Animator>();
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("GiftFlyEvent", [this] { GiftFlyEvent(); });
  events.bind("ActivateCollider", [this] { ActivateCollider(); });
}

void GiftBoxes::Start() { showOdds(); }

// Gathers everything the draw depends on. Both showOdds and GenerateMysteryItem use it, so the
// percentages on the box and the draw itself rest on the same inputs.
MysteryItemChoice::Situation GiftBoxes::situationNow() const {
  BattleContext* battle = gifts != nullptr ? gifts->battle() : nullptr;
  MysteryItemChoice::Situation s;
  s.dynamiteTutorialDone = ProgressStore::GetInt(keys::DynamiteTutorial) != 0;
  s.freeCoinFirst = ProgressStore::GetInt(keys::FreeCoinFirst);
  s.lastGift = ProgressStore::GetString(keys::LastGift).value_or("");
  s.weaponSlot2 = ProgressStore::GetInt(keys::slotWeaponId(2));
  s.weaponSlot3 = ProgressStore::GetInt(keys::slotWeaponId(3));
  for (int n = 1; n <= 4; ++n)
    s.anyExplosiveSlot = s.anyExplosiveSlot || ProgressStore::GetInt(keys::slotExplosiveId(n)) >= 1;
  PowerupController* explosives = battle != nullptr ? battle->powerups : nullptr;
  // The battle's live controller takes precedence; the saved slots stand in only when there is
  // none.
  if (explosives != nullptr) {
    s.activePowerups = explosives->activePowerups();
  } else {
    s.activePowerups = savedExplosiveKinds();
  }
  s.levelNumber = Services::get().level.levelNumber;
  return s;
}

void GiftBoxes::showOdds() {
  const bool shown = isReadyToCollect && PlayerOptions::isOn(PlayerOption::ShowOdds);
  MysteryItemChoice::Odds odds;
  // The odds are worked out only when they will be shown; otherwise the loop below just hides the
  // lines.
  if (shown) odds = MysteryItemChoice::odds(situationNow(), coinGiftProbability);
  // The order is coin, ammunition, explosive. Since oddsLines and oddsWords are read with the same
  // index, they must be filled in this order too.
  const std::array<double, 3> shares{odds.coin, odds.ammunition, odds.explosive};
  for (std::size_t i = 0; i < oddsLines.size(); ++i) {
    if (oddsLines[i] == nullptr) continue;
    oddsLines[i]->gameObject().SetActive(shown);
    // Each share is rounded on its own, so the lines need not add up to 100: three equal shares
    // read 33% each.
    if (shown) oddsLines[i]->setText(fmt::format("{} {:.0f}%", oddsWords[i], shares[i] * 100.0));
  }
}

void GiftBoxes::OnEnable() {
  announced_ = false;
  // A box enabled before its manager is set announces nothing here; Update does it once the
  // manager is there.
  if (gifts != nullptr) becameActive();
}

void GiftBoxes::becameActive() {
  // Each return above the line that sets announced_ leaves the flag false, which makes Update try
  // again on the next frame.
  if (announced_ || gifts == nullptr || gifts->tutorial == nullptr) return;
  // A monster's panel is up: the collect hint would show over it. The box is told once the
  // panel and the player's line have gone (Update asks again).
  const BattleContext* battle = gifts->battle();
  if (battle != nullptr && battle->newMonsterPanelActive()) return;
  // From here the box counts as announced even if neither tutorial below is due, and it stays so
  // until it is enabled again.
  announced_ = true;
  TutorialManager& tutorial = *gifts->tutorial;
  // The dynamite tutorial is tested first: while it is due, the general box tutorial kept under
  // TuT is not considered.
  if (ProgressStore::GetInt(keys::DynamiteTutorial) == 0) {
    // The drag hint, if up, steps aside: this box holds its dynamite. The boost hint does not.
    if (!TutorialManager::shown(tutorial.boostHint)) {
      tutorial.Show_BoxCollectTut();
    } else {
      tutorial.AssignGiftBox(gameObject());
    }
  } else if (ProgressStore::GetInt(keys::TuT) == 0) {
    // Another hint dims the battle: the box waits, parked, for its turn (the manager brings it
    // out with its collect hint), so that two spotlights never show together.
    const bool hintUp = TutorialManager::shown(tutorial.freezeHint) || TutorialManager::shown(tutorial.boostHint) ||
                        TutorialManager::shown(tutorial.dynamiteHint);
    if (!hintUp) {
      tutorial.ShowTut();
    } else {
      tutorial.AssignGiftBox(gameObject());
    }
  }
}

void GiftBoxes::ActivateCollider() {
  if (boxCollider != nullptr) boxCollider->setEnabled(true);
}

void GiftBoxes::GiftFlyEvent() {
  // This flag starts the movement in Update. GiftFlyEvent neither draws nor makes the item; that
  // is GenerateMysteryItem's work.
  isReadyToFly = true;
  isReadyToCollect = true;
  if (animator_ != nullptr) animator_->setEnabled(false);
  // The opened box cannot be tapped again: a second tap would make a second item.
  if (boxCollider != nullptr) boxCollider->setEnabled(false);
}

// ---- The mystery item -------------------------------------------------------------------

void GiftBoxes::GenerateMysteryItem() {
  BattleContext* battle = gifts != nullptr ? gifts->battle() : nullptr;
  if (BattleState* sounds = gifts != nullptr ? gifts->sounds() : nullptr)
    sounds->MysteryGiftSound(Gifts::kGiftSoundVolume);
  showOdds();  // the box is open: its odds go

  // Taken before the writes below, because they change LastGift and FreeCoinFirst, which are
  // themselves inputs of the draw.
  const MysteryItemChoice::Situation s = situationNow();

  const auto choice = MysteryItemChoice::choose(
      s, coinGiftProbability, [](std::int32_t a, std::int32_t b) { return platform::Random::Range(a, b); });
  // Keeps the kind as drawn: 0 coin, 1 ammunition, 2 explosive. It stays 1 when ammunition falls
  // back to coins below, whereas targetKind_ then says Coins.
  randomGift =
      choice.item == MysteryItemChoice::Item::Coin ? 0 : (choice.item == MysteryItemChoice::Item::Ammunition ? 1 : 2);
  // The choice fills these optionals only when the saved value has to change; an empty one leaves
  // the store as it was.
  if (choice.lastGift) ProgressStore::SetString(keys::LastGift, *choice.lastGift);
  if (choice.freeCoinFirst) ProgressStore::SetInt(keys::FreeCoinFirst, *choice.freeCoinFirst);

  switch (choice.item) {
    case MysteryItemChoice::Item::Ammunition: {
      randomValue = choice.weaponId;
      WeaponManager* button = battle != nullptr && battle->weapons != nullptr
                                  ? battle->weapons->buttonOf(static_cast<AllWeapons>(choice.weaponId))
                                  : nullptr;
      // The ammunition list starts at weapon id 2: id 2 takes entry 0 and id 3 entry 1. Id 1 gives
      // -1, which templateAt answers with null, and the gift turns into coins.
      const std::string* item = templateAt(ammunitionItems, choice.weaponId - 2);
      // Item and button are both checked before any target field is written, so the fall into the
      // coin case starts with nothing half set.
      if (item != nullptr && button != nullptr) {
        giftTarget = &button->gameObject();
        targetKind_ = Target::Weapon;
        makeItem(*item);
        break;
      }
      // A weapon without its item or its button (a damaged save) gives coins instead.
      [[fallthrough]];
    }
    case MysteryItemChoice::Item::Coin:
      if (const std::string* item = templateAt(coinItems, 0)) {
        giftTarget = gifts != nullptr ? gifts->coinBar : nullptr;
        targetKind_ = Target::Coins;
        makeItem(*item);
      }
      break;
    case MysteryItemChoice::Item::Explosive: {
      randomValue = choice.explosiveTarget;
      // Two separate values are in play: explosiveTemplate picks the object that is shown,
      // explosiveTarget the kind whose count grows.
      const std::string* item = templateAt(explosiveItems, choice.explosiveTemplate);
      if (item != nullptr) {
        PowerupButton* button = battle != nullptr && battle->powerups != nullptr
                                    ? battle->powerups->buttonFor(explosiveOf(choice.explosiveTarget))
                                    : nullptr;
        // A missing button does not cancel the gift. The item flies to the world origin, and the
        // count is still paid by targetExplosive_ on arrival.
        giftTarget = button != nullptr ? &button->gameObject() : nullptr;
        targetKind_ = Target::Explosive;
        targetExplosive_ = choice.explosiveTarget;
        makeItem(*item);
      }
      break;
    }
  }
  if (platform::EventTrace::enabled()) {
    // The trace names the kind from targetKind_, not from the draw, so ammunition that became
    // coins is reported as "coin".
    platform::EventTrace::emit("gift_item", {{"rule", choice.rule},
                                             {"item", targetKind_ == Target::Coins    ? "coin"
                                                      : targetKind_ == Target::Weapon ? "ammunition"
                                                                                      : "explosive"},
                                             {"count", countOf(releasedItem)}});
  }
  // One flush after the switch covers both values stored above.
  ProgressStore::Flush();
}

void GiftBoxes::makeItem(const std::string& templateName) {
  if (mysteryGiftParent == nullptr) {
    platform::Log::error("GiftBoxes: the box has no place for its item");
    return;
  }
  // The item is made as a child of mysteryGiftParent and at its position, since the flight moves
  // that parent and the item has to travel with it.
  GameObject& item =
      platform::Instantiate(templateName, mysteryGiftParent->transform().position(), {}, mysteryGiftParent);
  releasedItem = platform::Ref<GameObject>(item);
}

// ---- The flight -------------------------------------------------------------------------

void GiftBoxes::Update() {
  // Repeats the announcement that OnEnable could not make, for example while a new monster's panel
  // was up.
  if (!announced_) becameActive();
  if (isReadyToFly) GiftFlying();
}

// The picture and the count text go to the same layer so that they stay together in front; either
// may be absent. An item without a MysteryGift keeps its own layers.
void GiftBoxes::drawInFront(GameObject& item) const {
  const auto* gift = item.GetComponent<MysteryGift>();
  if (gift == nullptr) return;
  if (gift->picture != nullptr) gift->picture->setSortingLayer(kFlightLayer);
  if (gift->countTxt != nullptr) gift->countTxt->setSortingLayer(kFlightLayer);
}

void GiftBoxes::GiftFlying() {
  if (mysteryGiftParent == nullptr) return;
  // The target's place is worked out anew on each frame, so a button that moves is followed.
  // Without a target the flight ends at the world origin.
  const Vec2 target = giftTarget != nullptr ? Gifts::worldOf(*giftTarget) : Vec2{};
  platform::Transform& t = mysteryGiftParent->transform();
  const platform::Vec3 at = t.position();
  // The step is scaled by the frame's time, which keeps the flight's speed independent of the
  // frame rate.
  const Vec2 next = Vec2::moveTowards(at.xy(), target, Gifts::kGiftFlightSpeed * platform::Time::deltaTime);
  t.setPosition({next.x, next.y, at.z});
  if (releasedItem) drawInFront(*releasedItem);
  if ((target - next).length() >= kReachedWithin) return;

  // Cleared before the payout, so the gift is paid once.
  isReadyToFly = false;
  // The payout must come before the box is destroyed, as it reads the count from the released
  // item.
  GiftReachedTarget();
  if (gifts != nullptr) gifts->removeGift(gameObject());
  platform::Destroy(gameObject());
  // Tested after the payout, so a gift of explosives has already been added to its count when the
  // tutorial starts.
  if (ProgressStore::GetInt(keys::DynamiteTutorial) == 0 && gifts != nullptr && gifts->tutorial != nullptr) {
    gifts->tutorial->StartDynamiteTutorial();
  }
  // Moves the saved step from chosen to arrived, and only from chosen; any other value stays
  // untouched.
  if (ProgressStore::GetInt(keys::FreeCoinFirst) == MysteryItemChoice::kDynamiteChosen) {
    ProgressStore::SetInt(keys::FreeCoinFirst, MysteryItemChoice::kDynamiteArrived);
    ProgressStore::Flush();
  }
}

void GiftBoxes::GiftReachedTarget() {
  TutorialManager* tutorial = gifts != nullptr ? gifts->tutorial : nullptr;
  // The tutorial closes only if its box hint is still up at arrival. On the end level this also
  // stores TuT as 1, which keeps later boxes out of the second tutorial branch of becameActive.
  if (tutorial != nullptr && TutorialManager::shown(tutorial->giftBoxHint)) {
    tutorial->DisableDynamite();
    if (Services::get().level.levelNumber == kBoxTutorialEndLevel) {
      ProgressStore::SetInt(keys::TuT, 1);
      ProgressStore::SetString(keys::NewUser, keys::No);
      ProgressStore::Flush();
      RestMonster();
      // The tutorial levels are over: a lock a snail set for its dynamite would otherwise hold
      // the gun for the rest of the battle, since no tutorial rule runs from now on.
      tutorial->DisableAnimations();
    }
  }
  // Nothing above is lost by leaving this late: without a manager the tutorial pointer is null as
  // well, and that block was skipped.
  if (gifts == nullptr) return;
  BattleContext* battle = gifts->battle();
  if (BattleState* sounds = gifts->sounds()) sounds->GiftReachedSound(Gifts::kGiftSoundVolume);
  const std::int32_t count = countOf(releasedItem);
  const auto* gift = releasedItem ? releasedItem->GetComponent<MysteryGift>() : nullptr;
  // Coins are recognised by the item's own mysteryGift value of 0, not by targetKind_, so an item
  // that has vanished pays nothing.
  if (gift != nullptr && gift->mysteryGift == 0) gifts->payCoins(count);
  // Ammunition is recognised by the WeaponManager on the target. The coin counter and the
  // explosive buttons are expected to carry none, or their gifts would be taken for ammunition.
  if (auto* weapon = giftTarget != nullptr ? giftTarget->GetComponent<WeaponManager>() : nullptr) {
    weapon->RefreshCounter_Gift(count, *weapon);
    // Follows the counter's refresh, so the player's reload check for this weapon runs with the
    // gift already counted.
    if (PlayerController* player = battle != nullptr ? battle->player : nullptr)
      player->IsReloadNeed(weapon->selectedWeapon);
  } else if (targetKind_ == Target::Explosive) {
    PowerupController* explosives = battle != nullptr ? battle->powerups : nullptr;
    if (explosives != nullptr) {
      explosives->addCount(explosiveOf(targetExplosive_), count);
    } else {
      // Without the explosive slots on the screen the gift goes to the saved count.
      const std::string key = keys::explosiveAmmo(targetExplosive_ + 1);
      ProgressStore::SetInt(key, platform::saturatingAdd(ProgressStore::GetInt(key), count));
      ProgressStore::Flush();
    }
    WeaponPopups* popups = battle != nullptr ? battle->weaponPopups : nullptr;
    // The popup needs a button to appear at; a gift without one has still been counted above.
    if (popups != nullptr && giftTarget != nullptr) popups->popUp(*giftTarget);
  }
}

void GiftBoxes::RestMonster() {
  if (gifts != nullptr) gifts->unfreezeAllMonsters();
}

}  // namespace deckguard
