// SPDX-License-Identifier: MIT
// The main menu screen ("MainMenu"): the first arena's sea with the ship as its backdrop
// (content/layouts/main_menu.json), the title, the play and shop buttons, the round wheel,
// settings, rate-us and exit buttons, and the settings, credits, quit and wheel panels, each
// control bound to the handler name of its MainMenu operation. Words come from
// content/texts/main_menu.json, the music from the sound manager.
#pragma once

#include <string>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace deckguard {
class MainMenu;
}

namespace deckguard::screens {

class MainMenuScreen {
 public:
  static constexpr const char* kName = "MainMenu";
  // Registers the screen; false with `error` set when its layout cannot be read.
  static bool registerWith(platform::Engine& engine, std::string& error);
};

}  // namespace deckguard::screens
