// SPDX-License-Identifier: MIT
#include "battle/LevelSystem.h"

#include "battle/TheLevel.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/SoundManager.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

namespace {
// The level whose selection closes the level map's second-level hint.
constexpr int kSecondLevel = 2;
}  // namespace

void LevelSystem::setLevel(const LevelDefinition& level) {
  levelNumber = level.levelNumber;
  arenaNumber = level.arenaNumber;
  levelWave = level.levelWave;
  giftsQuantity = level.giftsQuantity;
}

void LevelSystem::SelectLevel() {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->PlayButtonSound();
  TheLevel::LevelNumber = levelNumber;
  TheLevel::ArenaNumber = arenaNumber;
  // The load is asynchronous: the battle screen is built frames later, after the waves
  // below are in place.
  LoadingManager::loadScreen(LoadingManager::kGame);
  applySelection({levelNumber, arenaNumber, levelWave, giftsQuantity});
}

void LevelSystem::applySelection(const LevelDefinition& level) {
  TheLevel::LevelNumber = level.levelNumber;
  TheLevel::ArenaNumber = level.arenaNumber;
  TheLevel::TheWave = level.levelWave;
  TheLevel::giftsAmount = level.giftsQuantity;
  if (level.levelNumber == kSecondLevel) {
    platform::ProgressStore::SetString(keys::Tut_Second, keys::Close);
    platform::ProgressStore::Flush();
  }
}

}  // namespace deckguard
