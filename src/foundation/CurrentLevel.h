// SPDX-License-Identifier: MIT
// The level chosen for the next battle: written by the level button that was tapped
// (LevelButton), read by the battle screen. One lives in the process-wide services
// (Services::get().level), so it keeps its values across screen loads and a restart plays the
// same level with the same waves.
#pragma once

#include <vector>

#include "foundation/Wave.h"

namespace deckguard {

struct CurrentLevel {
  int levelNumber = 0;  // 1-based; 0 until a level is chosen
  int arenaNumber = 0;
  std::vector<Wave> waves;
  // Gift boxes the level may still release; the gifts raise it at the start of each battle
  // and lower it per box.
  int giftsAmount = 1;
};

}  // namespace deckguard
