// SPDX-License-Identifier: MIT
// The first screen of a launch ("Boot"): it settles the saved progress for the launch (the
// wipe while the tutorial is unfinished, the new player's mark and starting coins) and then
// opens the screen the game starts on. The movies and the routing of new and returning
// players to their first battle or the main menu come with those screens; until then every
// launch opens the gallery.
#pragma once

namespace platform {
class Engine;
}

namespace deckguard::screens {

class BootScreen {
 public:
  static constexpr const char* kName = "Boot";
  static constexpr const char* kFirstScreen = "Gallery";
  static void registerWith(platform::Engine& engine);
};

}  // namespace deckguard::screens
