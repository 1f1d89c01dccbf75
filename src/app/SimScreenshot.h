// SPDX-License-Identifier: MIT
// `sim --screenshot FILE --at T`: a hidden window (SDL's offscreen driver unless
// SDL_VIDEODRIVER names another) that draws nothing until the first frame whose game time
// reaches T (or whose real time does, with --at-real: panels stop the game clock), then draws
// that frame, labels included, and writes it as a PNG of 1920x1080 pixels.
#pragma once

#include <memory>
#include <string>

#include "app/HiddenWindow.h"
#include "platform/core/Engine.h"

namespace deckguard::app {

class SimScreenshot {
 public:
  SimScreenshot(std::string file, double at, bool realTime = false)
      : file_(std::move(file)), at_(at), realTime_(realTime) {}
  // Must go before the engine it was opened on: it takes its text drawing back from the window.
  SimScreenshot(const SimScreenshot&) = delete;
  SimScreenshot& operator=(const SimScreenshot&) = delete;

  // Adds the window to `engine` when a screenshot is wanted; false (with `error`) when no
  // window can open.
  bool open(platform::Engine& engine, std::string& error);
  // After each frame: takes the screenshot once its time has come.
  void afterFrame();
  // False (with `error`) when a wanted screenshot failed or its time never came.
  bool succeeded(std::string& error) const;

 private:
  std::string file_;
  double at_;
  bool realTime_;
  bool wanted() const { return !file_.empty(); }
  HiddenWindow window_;
  bool taken_ = false;
  bool failed_ = false;
};

}  // namespace deckguard::app
