// SPDX-License-Identifier: MIT
// The first screen of a launch ("Boot"): black, with the process-wide services made in the
// order the start-up needs. The bootstrap object comes first, so its wipe of an unfinished
// tutorial's progress happens before anything reads the store; then the sound manager
// (which stores and applies the sound switches and starts the menu music) and the loader
// (which recomputes the unlocked arena), so both exist before the bootstrap object routes
// the player through the loader to the main menu or the first battle.
#pragma once

namespace platform {
class Engine;
}

namespace deckguard::screens {

class BootScreen {
 public:
  static constexpr const char* kName = "Boot";
  static void registerWith(platform::Engine& engine);
};

}  // namespace deckguard::screens
