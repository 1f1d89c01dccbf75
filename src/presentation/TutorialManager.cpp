// SPDX-License-Identifier: MIT
#include "presentation/TutorialManager.h"

#include <algorithm>

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/EventTrace.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;

namespace {

void show(GameObject* o, bool on) {
  if (o == nullptr || o->activeSelf() == on) return;
  o->SetActive(on);
  // The hints are what a player (and the autoplay bot) follows: each change is traced.
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("hint", {{"name", o->name()}, {"shown", on}});
}

}  // namespace

void TutorialManager::Awake() {
  battle_ = platform::Ref<BattleContext>(BattleContext::of(*this));
  BattleContext::plug(battle_->tutorial, static_cast<BattleTutorial*>(this));
  const bool practice = battle_->level().levelNumber == kPracticeLevel;
  for (const auto& target : practiceTargets) {
    if (target) target->SetActive(practice);
  }
  show(shootingHint, practice);
}

void TutorialManager::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->tutorial, static_cast<BattleTutorial*>(this));
}

void TutorialManager::setLock(bool locked) const {
  if (battle_) battle_->fireLocked = locked;
}

void TutorialManager::Start() {
  if (!battle_ || battle_->level().levelNumber != kPracticeLevel) return;
  if (targetsLeft() > 0) {
    gameStarted_ = false;
  } else {
    gameStarted_ = true;
    if (releaseSpawner) releaseSpawner();
  }
}

void TutorialManager::Update() {
  takeTurns();
  if (practiceOver || !battle_) return;
  if (battle_->level().levelNumber == kPracticeLevel) {
    if (targetsLeft() > 0) {
      gameStarted_ = false;
    } else {
      gameStarted_ = true;
      if (releaseSpawner) releaseSpawner();
      practiceOver = true;
      show(shootingHint, false);
      return;
    }
  }
  if (targetsLeft() <= kPointerHiddenAtTargets) show(shootingHintPointer, false);
}

std::size_t TutorialManager::targetsLeft() const {
  return static_cast<std::size_t>(std::count_if(practiceTargets.begin(), practiceTargets.end(),
                                                [](const auto& t) { return static_cast<bool>(t); }));
}

void TutorialManager::removeTutorialObject(GameObject& target) {
  std::erase_if(practiceTargets, [&](const auto& t) { return !t || t.get() == &target; });
}

void TutorialManager::tutorialCroco(int number, bool shown) {
  if (number == 1) show(firstCrocodileHint, shown);
  if (number == 2) show(secondCrocodileHint, shown);
}

bool TutorialManager::CheckScreens() const { return !shown(giftBoxHint) && !shown(dynamiteHint); }

void TutorialManager::AssignGiftBox(GameObject& box) {
  giftBox = platform::Ref<GameObject>(box);
  box.SetActive(false);
}

void TutorialManager::takeTurns() {
  // One spotlight at a time, never over a monster's panel: a hint asked for while another is
  // up waits for it (the dynamite hint first, then a parked box's).
  if (battle_ && battle_->newMonsterPanelActive()) return;
  // The dynamite hint comes only while its rules still run (the tutorial levels or the dynamite
  // tutorial are not over).
  const bool dynamiteDue = ProgressStore::GetInt(keys::DynamiteTutorial) == 0 || ProgressStore::GetInt(keys::TuT) == 0;
  if (dynamiteHintWaits_ && !dynamiteDue) dynamiteHintWaits_ = false;
  if (dynamiteHintWaits_ && !shown(giftBoxHint) && !shown(boostHint)) {
    dynamiteHintWaits_ = false;
    show(dynamiteHint, true);
  }
  // During the dynamite tutorial the drag hint makes way for the box (ShowTut); after it, the box waits.
  const bool dynamiteHolds = shown(dynamiteHint) && ProgressStore::GetInt(keys::DynamiteTutorial) != 0;
  if (giftBox && !dynamiteHolds && !shown(boostHint) && !shown(freezeHint)) releaseParkedBox();
}

void TutorialManager::hideDynamiteHint() {
  dynamiteHintWaits_ = false;
  show(dynamiteHint, false);
}

void TutorialManager::DisableDynamite() {
  show(dynamiteHint, false);  // one that stepped aside for the collect hint still comes back
  show(giftBoxHint, false);
}

void TutorialManager::EndDragAnimations() {
  hideDynamiteHint();
  show(giftBoxHint, false);
  ProgressStore::SetInt(keys::DynamiteTutorial, 1);
  ProgressStore::Flush();
}

void TutorialManager::ShowTut() {
  // The box holds the dynamite the drag hint asks for: that hint steps aside for the collect
  // hint and comes back after it (a box under the snail's hint is parked instead).
  if (shown(dynamiteHint)) {
    show(dynamiteHint, false);
    dynamiteHintWaits_ = true;
  }
  show(giftBoxHint, true);
  show(giftBoxHintPointer, false);
  CancelInvoke(&TutorialManager::AfterInvoke);
  Invoke(&TutorialManager::AfterInvoke, kPointerDelay);
}

void TutorialManager::AfterInvoke() { show(giftBoxHintPointer, true); }

void TutorialManager::Show_BoxCollectTut() {
  setLock(true);
  ShowTut();
}

void TutorialManager::FirstTut() { show(freezeHint, true); }

void TutorialManager::DisableAnimations() {
  show(freezeHint, false);
  hideDynamiteHint();
  setLock(false);
  takeTurns();  // a parked box comes out, unless the boost hint or a monster's panel still holds it
}

void TutorialManager::StartDynamiteTutorial() { show(giftBoxHint, false); }

void TutorialManager::StartDynamiteTutorial1() {
  if (shown(giftBoxHint) || shown(boostHint)) {
    dynamiteHintWaits_ = true;  // Update shows it once the other hint has gone
    return;
  }
  show(dynamiteHint, true);
}

bool TutorialManager::CheckIfOtherEnabled() const { return shown(freezeHint) || shown(giftBoxHint); }

void TutorialManager::EnableOnlyBoostTut() {
  hideDynamiteHint();
  show(shootingHint, false);
  show(giftBoxHint, false);
  show(freezeHint, false);
}

platform::Routine TutorialManager::DynamiteTutorial() {
  co_await platform::WaitForSeconds(kDynamiteHintDelay);
  show(dynamiteHint, true);
  co_await platform::WaitForSeconds(kDynamiteHintSeconds);
  hideDynamiteHint();
}

platform::Routine TutorialManager::boostTutorial() {
  // Never over a monster's panel or another spotlight: the hint waits for the panel and the
  // player's line, the collect hint and the dynamite hint to go. Without one it shows at once,
  // so that a box coming in the same frame is parked behind it.
  const auto clear = [this] {
    return !battle_ || (!battle_->newMonsterPanelActive() && !shown(giftBoxHint) && !shown(dynamiteHint));
  };
  if (!clear()) co_await platform::WaitUntil{clear};
  show(boostHint, true);
  co_await platform::WaitForSeconds(kBoostHintHold);
}

void TutorialManager::CloseBoostTutorial() {
  show(boostHint, false);
  takeTurns();
}

void TutorialManager::releaseParkedBox() {
  if (!giftBox) return;
  GameObject& box = *giftBox;
  giftBox = {};
  box.SetActive(true);
  ShowTut();
}

}  // namespace deckguard
