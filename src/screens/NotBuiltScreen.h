// SPDX-License-Identifier: MIT
// What a player sees when the game asks for a screen that this build does not have: a panel
// naming it, and a button back to the screen shown before (or, after a battle, to the level
// map, where the next battle is chosen). Installed as the engine's missing-screen builder.
#pragma once

namespace platform {
class Engine;
}

namespace deckguard::screens {

class NotBuiltScreen {
 public:
  static constexpr const char* kBackHandler = "NotBuiltBack";
  // Where the button leads after a battle, or when the screen before is missing too.
  static constexpr const char* kFallback = "LevelSelection";
  static void installWith(platform::Engine& engine);
};

}  // namespace deckguard::screens
