// SPDX-License-Identifier: MIT
// `autoplay --hint-shots DIR`: a picture of each hint of the battle tutorials as the bot meets
// it. A hidden window (SDL's offscreen driver unless SDL_VIDEODRIVER names another) draws
// nothing until a hint has been up, in the clear (no monster panel over it), for a moment (its
// pointer comes a second late), then draws that frame and writes it as DIR/NN_<hint>.png,
// 1920x1080; a hint that comes again (the collect hint of level 2) gets a picture of its own. A
// hint that goes before its moment has come gets none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/HiddenWindow.h"
#include "platform/core/Engine.h"

namespace deckguard::app {

class HintShots {
 public:
  static constexpr double kSettle = 1.2;  // seconds of real time a hint shows before its picture

  // `shown(name)`: the hint is shown now; `covered()`: a panel lies over the battle.
  HintShots(std::string folder, std::function<bool(std::string_view name)> shown, std::function<bool()> covered)
      : folder_(std::move(folder)), shown_(std::move(shown)), covered_(std::move(covered)) {}
  HintShots(const HintShots&) = delete;
  HintShots& operator=(const HintShots&) = delete;

  // Adds the window to `engine` when pictures are wanted; false (with `error`) when no window
  // can open or the folder cannot be made.
  bool open(platform::Engine& engine, std::string& error);
  // A hint came up.
  void hintShown(std::string_view name);
  // After each frame of `dt` seconds of real time: takes the picture whose time has come.
  void afterFrame(double dt);
  // The pictures written, in order.
  const std::vector<std::string>& written() const { return written_; }
  bool failed() const { return failed_; }

 private:
  struct Pending {
    std::string name;
    double clear = 0.0;  // seconds it has been up in the clear
  };
  std::string folder_;
  std::function<bool(std::string_view)> shown_;
  std::function<bool()> covered_;
  HiddenWindow window_;
  std::vector<Pending> pending_;
  std::vector<std::string> written_;
  bool failed_ = false;
};

}  // namespace deckguard::app
