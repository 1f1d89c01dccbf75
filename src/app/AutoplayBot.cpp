// SPDX-License-Identifier: MIT
#include "app/AutoplayBot.h"

#include <fmt/format.h>

#include <limits>

#include "app/ControlPress.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "explosives/ExplosiveKinds.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "foundation/ProgressKeys.h"
#include "gifts/Gifts.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterIntro.h"
#include "panels/BattlePanels.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "player/Boost.h"
#include "player/PlayerController.h"
#include "player/WeaponManager.h"
#include "player/WeaponSelection.h"
#include "presentation/TutorialManager.h"

namespace deckguard::app {

using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;
using Types = MonsterController::MonsterTypes;

namespace {

// Where a gesture aims above a monster's feet or a gift's place (world units).
constexpr Vec2 kBodyMiddle{0.f, 0.4f};
constexpr Vec2 kBoxMiddle{0.f, 0.6f};
constexpr Vec2 kDropAbove{0.f, 0.3f};
constexpr double kDragRest = 0.1;        // the finger rests on the release point before it lets go
constexpr float kDropReach = 4.8f;       // world units from the first monster a locked-fire drop may land
constexpr float kExplosiveReachX = 5.f;  // the farthest (world x) an explosive is aimed at a monster
constexpr std::int32_t kBoostTutorialDone = 2;

template <class T>
T* component(const char* objectName) {
  GameObject* o = platform::Engine::current().scene().find(objectName);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

std::optional<Vec2> toScreen(Vec2 world) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return std::nullopt;
  return camera->worldToScreen(world);
}

bool alive(const MonsterController* m) {
  return m != nullptr && m->gameObject().activeInHierarchy() && !m->isDead() && m->health() > 0.f;
}

// A monster the tutorial wants the player to wait for: a practice crocodile before its hint.
bool waitFor(const MonsterController& m, const TutorialManager* tutorial) {
  if (m.monsterType != Types::Tutorial || tutorial == nullptr) return false;
  return !TutorialManager::shown(tutorial->firstCrocodileHint) &&
         !TutorialManager::shown(tutorial->secondCrocodileHint);
}

}  // namespace

BattleContext* AutoplayBot::battle() {
  return platform::Engine::exists() ? BattleContext::find(platform::Engine::current().scene()) : nullptr;
}

bool AutoplayBot::panelUp() {
  const BattleContext* b = battle();
  return b != nullptr && b->newMonsterPanelActive();
}

void AutoplayBot::reset() {
  hint_ = nullptr;
  hintRead_ = 0.0;
  busyUntil_ = 0.0;
  panelSince_ = -1.0;
  lastSwitch_ = -1e9;
  lastExplosive_ = -1e9;
}

void AutoplayBot::tapWorld(platform::ScriptedInput& input, double now, Vec2 world) {
  if (const auto at = toScreen(world)) input.tap(now, *at);
  busyUntil_ = now + kTapGap;
}

bool AutoplayBot::tapControl(platform::ScriptedInput& input, double now, const char* handler) {
  if (!pressControl(handler, input, now)) return false;
  busyUntil_ = now + kTapGap;
  return true;
}

void AutoplayBot::beforeFrame(platform::ScriptedInput& input, double now) {
  const double dt = now - lastFrame_;
  lastFrame_ = now;
  battle_ = battle();
  if (now < busyUntil_ || battle_ == nullptr) return;
  if (battle_->gameOver) return;  // the result panel is the runner's
  if (readPanels(input, now)) return;
  TutorialManager* tutorial = component<TutorialManager>("TutorialManager");
  if (tutorial != nullptr && hint_ != nullptr) hintRead_ += dt;
  if (tutorial != nullptr && followHints(input, now, *tutorial)) return;
  if (collectGifts(input, now)) return;
  if (useBoost(input, now)) return;
  if (useExplosive(input, now)) return;
  if (switchWeapon(input, now)) return;
  aim(input, now, tutorial);
}

// ---- Panels ---------------------------------------------------------------------------------

bool AutoplayBot::readPanels(platform::ScriptedInput& input, double now) {
  if (battle_->newMonsterPanelActive()) {
    if (panelSince_ < 0.0) panelSince_ = now;
    if (now - panelSince_ < kReadPanelFor) return true;
    // Read: a tap on the panel lets it go (its whole screen is its control).
    if (!tapControl(input, now, "HideThis") && !tapControl(input, now, "HidePlayer")) busyUntil_ = now + kTapGap;
    panelSince_ = -1.0;
    return true;
  }
  panelSince_ = -1.0;
  BattlePanels* panels = battle_->panels;
  // A pause the bot never means to make (a tap that met the pause button): resume.
  if (panels != nullptr && panels->pausePanel != nullptr && panels->pausePanel->activeInHierarchy()) {
    tapControl(input, now, "ResumeGame");
    return true;
  }
  if (panels != nullptr && panels->revivePanel != nullptr && panels->revivePanel->activeInHierarchy()) {
    if (ProgressStore::GetInt(keys::TotalPotions, keys::kBattleDefaultPotions) > 0 &&
        tapControl(input, now, "ReviveOK")) {
      ++revives_;
    }
    return true;
  }
  return false;
}

// ---- The tutorial ---------------------------------------------------------------------------

bool AutoplayBot::followHints(platform::ScriptedInput& input, double now, TutorialManager& tutorial) {
  // The hint a player reads before following it: the one that asks for something now.
  const GameObject* hint = nullptr;
  for (const GameObject* h : {tutorial.boostHint, tutorial.dynamiteHint, tutorial.giftBoxHint}) {
    if (TutorialManager::shown(h)) {
      hint = h;
      break;
    }
  }
  if (hint != hint_) {
    hint_ = hint;
    hintRead_ = 0.0;
  }
  if (hint != nullptr && hintRead_ < kReadHintFor) return true;  // reading it
  if (TutorialManager::shown(tutorial.shootingHint)) {
    for (const auto& target : tutorial.practiceTargets) {
      if (!target || !target->activeInHierarchy()) continue;
      // A target is hit where its collider stands.
      const auto* hit = target->GetComponentInChildren<platform::Collider2D>();
      if (hit == nullptr) continue;
      tapWorld(input, now, hit->transform().position().xy());
      return true;
    }
  }
  if (TutorialManager::shown(tutorial.boostHint)) return tapControl(input, now, "TurnonPresto");
  if (TutorialManager::shown(tutorial.dynamiteHint) && dragDynamite(input, now)) return true;
  // The collect hint is answered with the other gifts: the box is the one it points at.
  return false;
}

bool AutoplayBot::dragDynamite(platform::ScriptedInput& input, double now) {
  PowerupController* slots = battle_->powerups;
  if (slots == nullptr || slots->count(ExplosiveId::Dynamite) <= 0) return false;
  PowerupButton* button = slots->buttonFor(ExplosiveId::Dynamite);
  if (button == nullptr || !button->gameObject().activeInHierarchy()) return false;
  // Onto the snail (else the monster) nearest the ship, the one the hint is about; with the fire locked a
  // release farther than five units from the first monster of the list is not taken, so the
  // drop comes no farther than that from it.
  const MonsterController* first = nullptr;
  const MonsterController* nearest = nullptr;
  for (const auto& ref : battle_->monsters) {
    const MonsterController* m = ref.get();
    if (!alive(m)) continue;
    if (first == nullptr) first = m;
    // A snail first: the tutorial holds the gun for the snails.
    const bool better = nearest == nullptr || (m->monsterType == Types::Snail) != (nearest->monsterType == Types::Snail)
                            ? nearest == nullptr || m->monsterType == Types::Snail
                            : m->transform().position().x < nearest->transform().position().x;
    if (better) nearest = m;
  }
  if (first == nullptr) return false;
  Vec2 drop = nearest->transform().position().xy() + kDropAbove;
  const Vec2 anchor = first->transform().position().xy();
  if ((drop - anchor).length() > kDropReach) drop = anchor + (drop - anchor) * (kDropReach / (drop - anchor).length());
  return dragExplosive(input, now, static_cast<int>(ExplosiveId::Dynamite), drop);
}

bool AutoplayBot::useExplosive(platform::ScriptedInput& input, double now) {
  PowerupController* slots = battle_->powerups;
  if (slots == nullptr || now - lastExplosive_ < kExplosiveGap || battle_->fireLocked) return false;
  if (ProgressStore::GetInt(keys::TuT) == 0) return false;  // the tutorial levels teach the dynamite themselves
  // The monster nearest the ship, and whether a crowd or a boss is on the field.
  const MonsterController* nearest = nullptr;
  int crowd = 0;
  bool boss = false;
  for (const auto& ref : battle_->monsters) {
    const MonsterController* m = ref.get();
    if (!alive(m)) continue;
    ++crowd;
    boss = boss || MonsterController::isBoss(m->monsterType);
    if (nearest == nullptr || m->transform().position().x < nearest->transform().position().x) nearest = m;
  }
  // Only onto the field: a monster still walking in from the right edge is beyond the strip.
  if (nearest == nullptr || nearest->transform().position().x > kExplosiveReachX || (crowd < kExplosiveCrowd && !boss))
    return false;
  // The slots in order: the first kind with a count whose button takes a press.
  for (int slot = 1; slot <= 4; ++slot) {
    const int kind = ProgressStore::GetInt(keys::slotExplosiveId(slot));
    if (kind < 1 || kind > ExplosiveKinds::kCount) continue;
    const auto id = static_cast<ExplosiveId>(kind);
    if (slots->count(id) <= 0 || slots->isLockedForPress(id)) continue;
    if (!dragExplosive(input, now, kind, nearest->transform().position().xy() + kDropAbove)) continue;
    lastExplosive_ = now;
    return true;
  }
  return false;
}

bool AutoplayBot::dragExplosive(platform::ScriptedInput& input, double now, int kind, Vec2 target) {
  PowerupController* slots = battle_->powerups;
  if (slots == nullptr) return false;
  PowerupButton* button = slots->buttonFor(static_cast<ExplosiveId>(kind));
  if (button == nullptr || !button->gameObject().activeInHierarchy()) return false;
  const auto to = toScreen(target);
  if (!to) return false;
  const Vec2 from = platform::UIRect::placementOf(button->gameObject()).rect().center();
  const int steps = static_cast<int>(kDragFor / platform::ScriptedInput::kMoveInterval);
  input.down(now, from);
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    input.move(now + kDragFor * f, from + (*to - from) * f);
  }
  input.up(now + kDragFor + kDragRest, *to);
  busyUntil_ = now + kDragFor + kDragRest + kTapGap;
  return true;
}

// ---- Gifts ----------------------------------------------------------------------------------

bool AutoplayBot::collectGifts(platform::ScriptedInput& input, double now) {
  platform::Scene& scene = platform::Engine::current().scene();
  // A box may be tapped once its collider is on (it has flown in far enough).
  for (GameObject* box : scene.FindGameObjectsWithTag(Gifts::kGiftBoxTag)) {
    const auto* collider = box->GetComponent<platform::Collider2D>();
    if (collider == nullptr || !collider->enabled()) continue;
    const Vec2 place = box->transform().position().xy() + kBoxMiddle;
    const auto at = toScreen(place);
    if (at && platform::UISystem::raycast(*at) != nullptr) continue;  // under a HUD control: later
    tapWorld(input, now, place);
    return true;
  }
  for (const char* tag : {Gifts::kBubbleCoinTag, Gifts::kCoinGiftTag}) {
    for (GameObject* gift : scene.FindGameObjectsWithTag(tag)) {
      const auto at = toScreen(gift->transform().position().xy());
      // A coin on its way to the HUD passes under its controls: leave it.
      if (!at || at->y > platform::Letterbox::kDesignHeight * 0.8f || platform::UISystem::raycast(*at) != nullptr)
        continue;
      input.tap(now, *at);
      busyUntil_ = now + kTapGap;
      return true;
    }
  }
  return false;
}

// ---- The boost and the weapons --------------------------------------------------------------

bool AutoplayBot::useBoost(platform::ScriptedInput& input, double now) {
  const Boost* boost = component<Boost>("Boost");
  if (boost == nullptr || boost->isPrestoStart || boost->prestoCount <= 0) return false;
  if (ProgressStore::GetInt(keys::BoostTutorial) < kBoostTutorialDone) return false;
  int crowd = 0;
  for (const auto& m : battle_->monsters) crowd += alive(m.get()) ? 1 : 0;
  return crowd >= kBoostCrowd && tapControl(input, now, "TurnonPresto");
}

namespace {

// A weapon's strength as the bot fires it: damage a second (a per-tap gun is tapped about
// kTapsPerSecond times a second once its reloads are counted).
float strength(const WeaponManager& w) {
  constexpr float kTapsPerSecond = 2.5f;
  return w.damage * (w.fireRate > 0.f ? w.fireRate : kTapsPerSecond);
}

}  // namespace

bool AutoplayBot::switchWeapon(platform::ScriptedInput& input, double now) {
  PlayerController* player = battle_->player;
  const WeaponSelection* selection = battle_->weapons;
  if (player == nullptr || selection == nullptr || now - lastSwitch_ < kSwitchGap) return false;
  const int* left = player->ammoOf(player->gunInHand());
  // Out of ammunition: the clip it shows may still hold rounds, but the gun only clicks.
  const bool dry = left != nullptr && *left <= 0;
  // The strongest equipped weapon that can fire: the one in hand when it still can.
  const WeaponManager* best = nullptr;
  for (const WeaponManager* w : selection->allPossibleWeapons) {
    if (w == nullptr || !w->gameObject().activeInHierarchy()) continue;
    const int* ammo = player->ammoOf(w->selectedWeapon);
    if (ammo != nullptr && *ammo <= 0 && (w != player->weaponInHand() || dry)) continue;
    if (best == nullptr || strength(*w) > strength(*best)) best = w;
  }
  if (best == nullptr || best == player->weaponInHand()) return false;
  if (!dry && player->weaponInHand() != nullptr && strength(*best) <= strength(*player->weaponInHand())) return false;
  lastSwitch_ = now;
  return tapControl(input, now, fmt::format("Weapon{}", static_cast<int>(best->selectedWeapon)).c_str());
}

bool AutoplayBot::aim(platform::ScriptedInput& input, double now, const TutorialManager* tutorial) {
  PlayerController* player = battle_->player;
  if (player == nullptr) return false;
  // The gun does not fire: during the tutorial levels a snail holds it for a dynamite.
  if (battle_->fireLocked) return dragDynamite(input, now);
  const bool tutorialLevels = ProgressStore::GetInt(keys::TuT) == 0;
  const MonsterController* nearest = nullptr;
  Vec2 at;
  float nearestX = std::numeric_limits<float>::max();
  for (const auto& ref : battle_->monsters) {
    const MonsterController* m = ref.get();
    if (!alive(m) || (tutorialLevels && waitFor(*m, tutorial))) continue;
    const float x = m->transform().position().x;
    if (x >= nearestX) continue;
    // A monster behind a HUD control (the pause button, a weapon button) is not tapped: the
    // tap would press the control.
    const auto screen = toScreen(m->transform().position().xy() + kBodyMiddle);
    if (!screen || platform::UISystem::raycast(*screen) != nullptr) continue;
    nearestX = x;
    nearest = m;
    at = *screen;
  }
  if (nearest == nullptr) return false;
  const bool perTap = player->fireRate <= 0.f;
  input.hold(now, at, perTap ? 0.0 : kHoldFor);
  busyUntil_ = now + (perTap ? kTapGap : kHoldFor + kTapGap * 0.5);
  return true;
}

}  // namespace deckguard::app
