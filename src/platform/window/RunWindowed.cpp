// SPDX-License-Identifier: MIT
#include "platform/window/RunWindowed.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/window/WindowSystem.h"

namespace platform {

namespace {

// A frame that ends before this share of the refresh interval was not held back by vsync.
constexpr double kUnpacedShare = 0.5;
constexpr double kMillisecondsPerSecond = 1000.0;

double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Uses the engine's own WindowSystem if there is one, and then options.window is ignored. A failed
// open returns before any step and without applicationQuit().
int runWindowed(Engine& engine, const RunWindowedOptions& options) {
  WindowSystem* system = engine.system<WindowSystem>();
  if (system == nullptr) {
    std::string error;
    auto window = Window::open(options.window, error);
    if (!window) {
      Log::error("window: {}", error);
      return 1;
    }
    system = &engine.addSystem<WindowSystem>(std::move(window));
  }

  const double interval = 1.0 / system->window().refreshRate();
  Uint64 last = SDL_GetPerformanceCounter();
  double realDt = interval;  // the first frame counts as one refresh
  for (int frame = 0; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) system->handleEvent(event);
    // Pause and focus changes are delivered before the quit test, so the engine still hears of
    // them when the same batch of events ends the loop.
    if (const auto paused = system->takePauseChange()) engine.applicationPause(*paused);
    if (const auto focused = system->takeFocusChange()) engine.applicationFocus(*focused);
    if (system->quitRequested()) break;

    const Uint64 frameStart = SDL_GetPerformanceCounter();
    // Measured from frame start to frame start, so the sleep below counts towards the next step's
    // time.
    if (frame > 0) realDt = static_cast<double>(frameStart - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = frameStart;
    engine.step(realDt);

    const double spent = secondsSince(frameStart);
    // At 60 Hz the interval is about 16.7 ms. With vsync on, a frame of 5 ms is under half of that
    // and sleeps 11 ms (11.7 cut to whole milliseconds), while one of 10 ms counts as held back
    // and does not sleep.
    if (options.pace && (!system->window().vsync() || spent < interval * kUnpacedShare) && spent < interval) {
      SDL_Delay(static_cast<Uint32>((interval - spent) * kMillisecondsPerSecond));
    }
  }
  engine.applicationQuit();
  return 0;
}

}  // namespace platform
