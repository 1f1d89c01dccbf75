// SPDX-License-Identifier: MIT
// A random sequence of its own, apart from the seeded Random that the game's rules draw from.
// Cosmetic parts (particle bursts, a camera's jitter, where a damage number starts) keep one,
// so what is only seen never moves the game's sequence of draws: the same seed plays the same
// battle whatever effects are shown. Same seed, same numbers; a plain value, no allocation.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0x9e37'79b9'7f4a'7c15ULL) : state_(seed) {}

  void seed(std::uint64_t s) { state_ = s; }
  // An integer in [a, b); returns a when b <= a.
  int range(int a, int b);
  // A float in [a, b], both ends included.
  float range(float a, float b) { return a + (b - a) * value(); }
  // A float in [0, 1].
  float value();
  // A point inside (or on) the unit sphere.
  Vec3 insideUnitSphere();

 private:
  std::uint64_t next();
  std::uint64_t state_;
};

}  // namespace platform
