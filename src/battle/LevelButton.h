// SPDX-License-Identifier: MIT
// One level button of the level map: the level it starts and what that level carries.
// All four values are layout values of the map (read from content/levels/).
#pragma once

#include <vector>

#include "battle/LevelData.h"
#include "foundation/Wave.h"
#include "platform/core/Component.h"

namespace deckguard {

class LevelButton : public platform::Component {
 public:
  int levelNumber = 0;
  int arenaNumber = 0;
  std::vector<Wave> levelWave;
  int giftsQuantity = 1;

  void setLevel(const LevelDefinition& level);

  // Bound to the button: the button sound, the level into CurrentLevel, and the battle screen
  // loaded through the loader.
  void SelectLevel();
  // What a level button writes, without the sound and the load: CurrentLevel's four values and,
  // for level 2, "Tut_Second" = "Close" (flushed).
  static void applySelection(const LevelDefinition& level);
};

}  // namespace deckguard
