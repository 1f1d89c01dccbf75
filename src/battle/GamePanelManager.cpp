// SPDX-License-Identifier: MIT
#include "battle/GamePanelManager.h"

#include "battle/Monster_Spawner.h"
#include "battle/TheLevel.h"
#include "explosives/PlayerPowerup_Controller.h"
#include "foundation/ProgressKeys.h"
#include "monsters/Monster_Controller.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

namespace {
// Level 1 is released by its tutorial, not by the objectives panel.
constexpr int kTutorialLevel = 1;
// The level whose victory ends the tutorial.
constexpr int kTutorialEndLevel = 2;
constexpr int kSecondArena = 2;
}  // namespace

void GamePanelManager::Awake() {
  instance = this;
  giftOrignalAmount = TheLevel::giftsAmount;
  isAnyPanel = true;
}

void GamePanelManager::Start() {
  ProgressStore::SetFloat(keys::BossHealthDamage, 0.f);
  ProgressStore::Flush();
  StartRoutine(objectivesSequence());
}

void GamePanelManager::OnDestroy() {
  // The comparison keeps a newer manager's registration: if its Awake ran before this one is
  // destroyed, `instance` already points to the newer object and must stay.
  if (instance == this) instance = nullptr;
}

// Runs on game time from Start: the panel opens at 0.4 s, the spawner is released at 2.4 s and the
// panel closes at 4.1 s.
platform::Routine GamePanelManager::objectivesSequence() {
  // Evaluated once before the first wait, so the hold and the later release follow the same
  // decision.
  const bool releasedHere = TheLevel::LevelNumber != kTutorialLevel;
  if (releasedHere && Monster_Spawner::instance != nullptr) Monster_Spawner::instance->readyToSpawn = false;
  co_await platform::WaitForSeconds(kHoldSeconds);
  if (objectivePanel != nullptr) objectivePanel->SetActive(true);
  co_await platform::WaitForSeconds(kReleaseAfterSeconds);
  // The spawner is looked up again because it may have come or gone during the waits.
  if (releasedHere && Monster_Spawner::instance != nullptr) Monster_Spawner::instance->readyToSpawn = true;
  co_await platform::WaitForSeconds(kCloseAfterSeconds);
  if (objectivePanel != nullptr) objectivePanel->SetActive(false);
  // Closing the objectives uncovers the battle.
  isAnyPanel = false;
}

void GamePanelManager::GameOver_Victory() {
  if (!keys::textIs(keys::NewUser, keys::No)) ProgressStore::SetString(keys::NewUser, keys::No);
  if (TheLevel::LevelNumber == kTutorialEndLevel) ProgressStore::SetInt(keys::TuT, 1);
  PlayerPowerup_Controller::isFiringAllow = false;
  isAnyPanel = true;
  // A zero scale stops game time, so waits on game seconds stop too; LevelMap::Awake sets the
  // scale back to 1.
  platform::Time::timeScale = 0.f;
  Monster_Controller::isLevelEnd = true;
  // The stored value only rises here: with 7 stored, winning level 3 again leaves 7, while winning
  // level 8 stores 8.
  if (ProgressStore::GetInt(keys::Stage1ClearLevel) < TheLevel::LevelNumber) {
    ProgressStore::SetInt(keys::Stage1ClearLevel, TheLevel::LevelNumber);
  }
  // Must follow the update above, since it reads the count back: the win that reaches
  // kArenaTwoFromLevel then opens the second arena at once.
  if (ProgressStore::GetInt(keys::Stage_Arena) != kSecondArena &&
      ProgressStore::GetInt(keys::Stage1ClearLevel) >= keys::kArenaTwoFromLevel) {
    ProgressStore::SetInt(keys::Stage_Arena, kSecondArena);
  }
  ProgressStore::Flush();
  platform::EventTrace::emit("panel", {{"name", "victory"}, {"shown", true}});
}

}  // namespace deckguard
