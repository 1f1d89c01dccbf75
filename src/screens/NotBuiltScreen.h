// SPDX-License-Identifier: MIT
// What a player sees when the game asks for a screen that this build does not have yet (the
// shop, the level map, the main menu): a panel naming it, and a button back to the screen
// shown before (or, after a battle, to the gallery, where the game opens for now). Installed as the engine's
// missing-screen builder.
#pragma once

namespace platform {
class Engine;
}

namespace deckguard::screens {

class NotBuiltScreen {
 public:
  static constexpr const char* kBackHandler = "NotBuiltBack";
  // Where the button leads after a battle, or when the screen before is missing too.
  static constexpr const char* kFallback = "Gallery";
  static void installWith(platform::Engine& engine);
};

}  // namespace deckguard::screens
