// SPDX-License-Identifier: MIT
#include "battle/LevelButton.h"

#include "foundation/CurrentLevel.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

namespace {
// The level whose selection closes the level map's second-level hint.
constexpr int kSecondLevel = 2;
}  // namespace

void LevelButton::setLevel(const LevelDefinition& level) {
  levelNumber = level.levelNumber;
  arenaNumber = level.arenaNumber;
  levelWave = level.levelWave;
  giftsQuantity = level.giftsQuantity;
}

void LevelButton::SelectLevel() {
  if (Services::sound() != nullptr) Services::sound()->PlayButtonSound();
  Services::get().level.levelNumber = levelNumber;
  Services::get().level.arenaNumber = arenaNumber;
  // The load is asynchronous: the battle screen is built frames later, after the waves
  // below are in place.
  LoadingManager::loadScreen(LoadingManager::kGame);
  applySelection({levelNumber, arenaNumber, levelWave, giftsQuantity});
}

void LevelButton::applySelection(const LevelDefinition& level) {
  Services::get().level.levelNumber = level.levelNumber;
  Services::get().level.arenaNumber = level.arenaNumber;
  Services::get().level.waves = level.levelWave;
  Services::get().level.giftsAmount = level.giftsQuantity;
  if (level.levelNumber == kSecondLevel) {
    platform::ProgressStore::SetString(keys::Tut_Second, keys::Close);
    platform::ProgressStore::Flush();
  }
}

}  // namespace deckguard
