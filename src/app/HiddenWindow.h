// SPDX-License-Identifier: MIT
// A hidden offscreen window that the game draws into only when asked, with the labels' text
// rasteriser: the runner's screenshots, recordings and hint pictures read their frames from it.
//
// Ownership: the window system belongs to the engine it was added to, which must outlive this
// object; the fonts and the text cache are this object's, and the window stops using them when
// it is destroyed.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/text/FontCache.h"
#include "platform/text/TextCache.h"
#include "platform/window/WindowSystem.h"

namespace deckguard::app {

class HiddenWindow {
 public:
  HiddenWindow() = default;
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  // Opens a `width` × `height` window titled `title` and adds its window system to `engine`;
  // false with `error` set when no window could be opened.
  bool open(platform::Engine& engine, const char* title, int width, int height, std::string& error);

  // The window's system, or nullptr before a successful `open`.
  platform::WindowSystem* system() const { return system_; }

 private:
  platform::WindowSystem* system_ = nullptr;  // owned by the engine
  std::unique_ptr<platform::FontCache> fonts_;
  std::unique_ptr<platform::TextCache> text_;
};

}  // namespace deckguard::app
