// SPDX-License-Identifier: MIT
// The desktop game loop: poll SDL's events into the WindowSystem, step the engine by the
// real time that passed, present (the WindowSystem's render does), and pace the frames to
// the display's refresh rate when vsync does not. Returns when the window is closed.
#pragma once

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

namespace platform {

struct RunWindowedOptions {
  WindowOptions window;  // used when the engine has no WindowSystem yet
  int maxFrames = 0;     // stop after this many frames; 0 runs until quit
  bool pace = true;      // sleep out frames that vsync did not hold back
};

// Runs the engine in its window (adding a WindowSystem opened with `options.window` when it
// has none). Returns 0 when the player quit or maxFrames ran, 1 when no window could open.
int runWindowed(Engine& engine, const RunWindowedOptions& options = {});

}  // namespace platform
