// SPDX-License-Identifier: MIT
// The clocks every behaviour reads. The engine writes them once per frame (and per fixed
// step); game code only reads, except for `timeScale` and `fastForward`.
//
// Game time stops when `timeScale` is 0: `deltaTime` reads 0, `time` stands still and no
// fixed step runs. Real time (`realtimeSinceStartup`, `unscaledDeltaTime`) always goes on.
// Inside FixedUpdate and trigger callbacks `deltaTime` is the fixed step and `time` the
// fixed-step time.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
  static constexpr float fixedDeltaTime = 0.02f;  // seconds of game time per fixed step
  static constexpr float maximumDeltaTime = 1.f / 3.f;

  static inline float timeScale = 1.f;
  // A player's speed-up on top of the rules' `timeScale` (the battle's 2x button): game time
  // runs at timeScale x fastForward, while `timeScale` keeps the value the rules gave it.
  static inline float fastForward = 1.f;
  static inline float deltaTime = 0.f;          // seconds of game time in this frame
  static inline float unscaledDeltaTime = 0.f;  // seconds of real time in this frame
  static inline double time = 0.0;              // game seconds since the engine started
  static inline double unscaledTime = 0.0;      // real seconds since the engine started
  static inline double realtimeSinceStartup = 0.0;
  static inline double fixedTime = 0.0;
  static inline std::int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  // Back to the start state; the engine calls it when it is created.
  static void reset() {
    timeScale = 1.f;
    fastForward = 1.f;
    deltaTime = unscaledDeltaTime = 0.f;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace platform
