// SPDX-License-Identifier: MIT
// The "Gallery" screen: the art's samples in their sorting layers (arena 1's sky, sea and
// lanes, the ship, a few monsters) under a UI panel with one of each control (a button, a
// filled bar, a scroll view of icons, labels in the game's number formats), for checking
// the look by eye or by screenshot, and a button into the battle of the next level to win. Laid out from
// content/layouts/gallery.json.
#pragma once

#include <string>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace deckguard::screens {

class GalleryScreen {
 public:
  static constexpr const char* kName = "Gallery";
  // The button that starts the battle of the next level to win.
  static constexpr const char* kPlayHandler = "GalleryPlay";
  // Registers the screen; false with `error` set when its layout cannot be read.
  static bool registerWith(platform::Engine& engine, std::string& error);
};

}  // namespace deckguard::screens
