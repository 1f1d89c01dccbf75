// SPDX-License-Identifier: MIT
#include "player/Boost.h"

#include <cmath>
#include <string>

#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "context/MonsterIntroductions.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Label.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

// Runs the boost as a small state machine around isPrestoStart. A press of the button passes the
// checks in TurnonPresto, which raises the reload speed, starts the music and spends one from the
// stock. Update then feeds frame time to PrestoModule until the remaining time runs out and
// ResetValue puts back the base state. The base reload speed is read once in Start and kept in its
// own field, so a boost can change the animator without losing it.
constexpr std::int32_t kBoostTutorialDone = 2;

SoundManager* sound() { return Services::sound(); }

}  // namespace

float Boost::reloadSpeedFor(std::int32_t level) {
  switch (level) {
    case 3:
      return 1.1f;
    case 4:
      return 1.2f;
    case 5:
      return 1.3f;
    case 6:
      return 1.4f;
    case 7:
      return 1.5f;
    default:
      return 1.f;  // 1, 2 and anything above 7
  }
}

void Boost::Awake() {
  battle_ = platform::Ref<BattleContext>(BattleContext::of(*this));
  // The cast picks the BoostStatus base, and OnDestroy must hand the same pointer to unplug.
  BattleContext::plug(battle_->boost, static_cast<BoostStatus*>(this));
  prestoCount = ProgressStore::GetInt(keys::TotalBoost, keys::kBattleDefaultBoosts);
}

void Boost::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->boost, static_cast<BoostStatus*>(this));
}

void Boost::Start() {
  showStock();
  reloadSpeed = reloadSpeedFor(ProgressStore::GetInt(keys::weaponUplevel(1), 1));
  setReloadSpeed(reloadSpeed);
  if (counterText != nullptr && !isPrestoStart) counterText->gameObject().SetActive(false);
}

// The tutorial step is closed and stored before the checks below read it, so the press that
// finishes the tutorial also starts the boost. With the order reversed, that press would only play
// the error sound.
void Boost::TurnonPresto() {
  BattleTutorial* tutorial = battle_ ? battle_->tutorial : nullptr;
  if (tutorial != nullptr && tutorial->thirdTutorialShown()) {
    tutorial->CloseBoostTutorial();
    ProgressStore::SetInt(keys::BoostTutorial, kBoostTutorialDone);
    ProgressStore::Flush();
  }
  if (isPrestoStart || prestoCount <= 0 || ProgressStore::GetInt(keys::BoostTutorial) < kBoostTutorialDone) {
    if (SoundManager* s = sound()) s->play(SoundManager::Cue::UpgradeError);
    return;
  }
  isPrestoStart = true;
  if (counterText != nullptr) {
    counterText->color = kWhite;
    counterText->setText(std::to_string(static_cast<int>(std::lround(totalTime))));
    counterText->gameObject().SetActive(true);
  }
  setReloadSpeed(kBoostReloadSpeed);
  if (SoundManager* s = sound()) {
    s->boostRunning = true;
    s->PlayPrestoMusic();
  }
  SetBoostCounterValue();
  if (SoundManager* s = sound()) s->PlayButtonSound();
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("boost", {{"on", true}, {"left", prestoCount}});
}

// Stores the new stock at once, so a boost already spent stays spent if the battle is left early.
void Boost::SetBoostCounterValue() {
  prestoCount -= 1;
  showStock();
  ProgressStore::SetInt(keys::TotalBoost, prestoCount);
  ProgressStore::Flush();
}

void Boost::Update() {
  if (!isPrestoStart) return;
  const BattleTutorial* tutorial = battle_ ? battle_->tutorial : nullptr;
  const bool blocked =
      (tutorial != nullptr && !tutorial->CheckScreens()) || (battle_ && battle_->newMonsterPanelActive());
  if (!blocked) PrestoModule(platform::Time::deltaTime);
}

// The label shows the rounded time, so 0.6 reads as 1. A step that lands on 0.4 writes 0, but
// ResetValue hides the label within the same call. Yellow is tested before red, so one long step
// from 21 to 9 sets both flags and ends in red.
void Boost::PrestoModule(float dt) {
  totalTime -= dt;
  if (counterText != nullptr) counterText->setText(std::to_string(static_cast<int>(std::lround(totalTime))));
  if (!isYellow && totalTime < kYellowBelow) {
    isYellow = true;
    if (counterText != nullptr) counterText->color = kYellow;
  }
  if (isYellow && !isRed && totalTime < kRedBelow) {
    isRed = true;
    if (counterText != nullptr) counterText->color = kRed;
  }
  if (totalTime <= kEndsAt) ResetValue();
}

// Clearing both colour flags lets the next countdown change colour again; the label itself turns
// white again in TurnonPresto.
void Boost::ResetValue() {
  if (SoundManager* s = sound()) {
    s->boostRunning = false;
    s->StopPrestoMusic();
  }
  isPrestoStart = false;
  isRed = false;
  isYellow = false;
  totalTime = kBoostSeconds;
  if (counterText != nullptr) counterText->gameObject().SetActive(false);
  setReloadSpeed(reloadSpeed);
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("boost", {{"on", false}, {"left", prestoCount}});
}

void Boost::setReloadSpeed(float speed) const {
  if (playerAnimator != nullptr) playerAnimator->SetFloat("ReloadSpeed", speed);
}

void Boost::showStock() const {
  if (prestoCountTxt != nullptr) prestoCountTxt->setText(std::to_string(prestoCount));
}

}  // namespace deckguard
