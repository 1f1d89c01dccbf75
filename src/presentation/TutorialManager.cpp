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
  for (const auto& target : tutorialObjects) {
    if (target) target->SetActive(practice);
  }
  show(first_Tutorial, practice);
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
  if (endTutorial || !battle_) return;
  if (battle_->level().levelNumber == kPracticeLevel) {
    if (targetsLeft() > 0) {
      gameStarted_ = false;
    } else {
      gameStarted_ = true;
      if (releaseSpawner) releaseSpawner();
      endTutorial = true;
      show(first_Tutorial, false);
      return;
    }
  }
  if (targetsLeft() <= kPointerHiddenAtTargets) show(first_TutorialPointer, false);
}

std::size_t TutorialManager::targetsLeft() const {
  return static_cast<std::size_t>(std::count_if(tutorialObjects.begin(), tutorialObjects.end(),
                                                [](const auto& t) { return static_cast<bool>(t); }));
}

void TutorialManager::removeTutorialObject(GameObject& target) {
  std::erase_if(tutorialObjects, [&](const auto& t) { return !t || t.get() == &target; });
}

void TutorialManager::tutorialCroco(int number, bool shown) {
  if (number == 1) show(tutorial_Croco_01, shown);
  if (number == 2) show(tutorial_Croco_02, shown);
}

bool TutorialManager::CheckScreens() const { return !shown(boxCollectTutorial) && !shown(second_Tutorial); }

void TutorialManager::AsignGiftBox(GameObject& box) {
  giftBox = platform::Ref<GameObject>(box);
  box.SetActive(false);
}

void TutorialManager::DisableDynamite() {
  show(second_Tutorial, false);
  show(boxCollectTutorial, false);
}

void TutorialManager::EndDragAnimations() {
  show(second_Tutorial, false);
  show(boxCollectTutorial, false);
  ProgressStore::SetInt(keys::DynamiteTutorial, 1);
  ProgressStore::Flush();
}

void TutorialManager::ShowTut() {
  show(boxCollectTutorial, true);
  show(boxCollectTutorialPointer, false);
  CancelInvoke(&TutorialManager::AfterInvoke);
  Invoke(&TutorialManager::AfterInvoke, kPointerDelay);
}

void TutorialManager::AfterInvoke() { show(boxCollectTutorialPointer, true); }

void TutorialManager::Show_BoxCollectTut() {
  setLock(true);
  ShowTut();
}

void TutorialManager::FirstTut() { show(tutorial_ForFreezeMonster, true); }

void TutorialManager::DisableAnimations() {
  show(tutorial_ForFreezeMonster, false);
  show(second_Tutorial, false);
  setLock(false);
  releaseParkedBox();
}

void TutorialManager::StartDynamiteTutorial() { show(boxCollectTutorial, false); }

void TutorialManager::StartDynamiteTutorial1() { show(second_Tutorial, true); }

bool TutorialManager::CheckIfOtherEnabled() const {
  return shown(tutorial_ForFreezeMonster) || shown(boxCollectTutorial);
}

void TutorialManager::EnableOnlyBoostTut() {
  show(second_Tutorial, false);
  show(first_Tutorial, false);
  show(boxCollectTutorial, false);
  show(tutorial_ForFreezeMonster, false);
}

platform::Routine TutorialManager::DynamiteTutorial() {
  co_await platform::WaitForSeconds(kDynamiteHintDelay);
  show(second_Tutorial, true);
  co_await platform::WaitForSeconds(kDynamiteHintSeconds);
  show(second_Tutorial, false);
}

platform::Routine TutorialManager::boostTutorial() {
  show(third_Tutorial, true);
  co_await platform::WaitForSeconds(kBoostHintHold);
}

void TutorialManager::CloseBoostTutorial() {
  show(third_Tutorial, false);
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
