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

void TutorialManager::DisableDynamite() {
  show(dynamiteHint, false);
  show(giftBoxHint, false);
}

void TutorialManager::EndDragAnimations() {
  show(dynamiteHint, false);
  show(giftBoxHint, false);
  ProgressStore::SetInt(keys::DynamiteTutorial, 1);
  ProgressStore::Flush();
}

void TutorialManager::ShowTut() {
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
  show(dynamiteHint, false);
  setLock(false);
  releaseParkedBox();
}

void TutorialManager::StartDynamiteTutorial() { show(giftBoxHint, false); }

void TutorialManager::StartDynamiteTutorial1() { show(dynamiteHint, true); }

bool TutorialManager::CheckIfOtherEnabled() const { return shown(freezeHint) || shown(giftBoxHint); }

void TutorialManager::EnableOnlyBoostTut() {
  show(dynamiteHint, false);
  show(shootingHint, false);
  show(giftBoxHint, false);
  show(freezeHint, false);
}

platform::Routine TutorialManager::DynamiteTutorial() {
  co_await platform::WaitForSeconds(kDynamiteHintDelay);
  show(dynamiteHint, true);
  co_await platform::WaitForSeconds(kDynamiteHintSeconds);
  show(dynamiteHint, false);
}

platform::Routine TutorialManager::boostTutorial() {
  // Never over a monster's panel: the hint waits for it and the player's line to go. Without
  // one it shows at once, so that a box coming in the same frame is parked behind it.
  if (battle_ && battle_->newMonsterPanelActive())
    co_await platform::WaitUntil{[this] { return !battle_ || !battle_->newMonsterPanelActive(); }};
  show(boostHint, true);
  co_await platform::WaitForSeconds(kBoostHintHold);
}

void TutorialManager::CloseBoostTutorial() {
  show(boostHint, false);
  releaseParkedBox();
}

void TutorialManager::releaseParkedBox() {
  if (!giftBox) return;
  GameObject& box = *giftBox;
  giftBox = {};
  box.SetActive(true);
  ShowTut();
}

}  // namespace deckguard
