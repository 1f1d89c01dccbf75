// SPDX-License-Identifier: MIT
// The selected level, for the whole process: written by the level button that was tapped
// (LevelButton), read by the battle screen. It keeps its values across screen loads, so a
// restart plays the same level with the same waves.
#pragma once

#include <vector>

#include "foundation/Wave.h"

namespace deckguard {

class CurrentLevel {
 public:
  static inline int LevelNumber = 0;  // 1-based; 0 until a level is chosen
  static inline int ArenaNumber = 0;
  static inline std::vector<Wave> TheWave;
  // Gift boxes the level may still release; the gifts raise it at the start of each battle
  // and lower it per box.
  static inline int giftsAmount = 1;

  // Back to the values of a fresh process (tests).
  static void reset() {
    LevelNumber = 0;
    ArenaNumber = 0;
    TheWave.clear();
    giftsAmount = 1;
  }
};

}  // namespace deckguard
