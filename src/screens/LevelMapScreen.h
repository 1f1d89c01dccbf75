// SPDX-License-Identifier: MIT
// The level map screen ("LevelSelection"): a sea chart that scrolls sideways, with the
// voyage's 80 level buttons along a dotted route over the two arenas' waters, islands and
// landmarks, the ship by the next level to play, the counters, the menu, shop and wheel
// buttons, and the rate-us, coming-soon and second-level hint panels. The chart's content
// comes from content/layouts/level_map.json (drawn and laid out by tools/artgen/
// level_map.py), the levels from content/levels/, the words from content/texts/level_map.json.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace deckguard::screens {

class LevelMapScreen {
 public:
  static constexpr const char* kName = "LevelSelection";
  static constexpr const char* kSelectHandler = "SelectLevel";
  static constexpr const char* kComingSoonHandler = "ComingSoonMenu";
  // The name of level n's button ("Level07"): what `click` presses for one level.
  static std::string buttonName(int level);
  static bool registerWith(platform::Engine& engine, std::string& error);
};

}  // namespace deckguard::screens
