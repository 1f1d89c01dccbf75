// SPDX-License-Identifier: MIT
// The one seeded random source. Same seed, same sequence of calls: same numbers.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace platform {

class Random {
 public:
  static void seed(std::uint64_t s);
  // An integer in [a, b); returns a when b <= a.
  static int Range(int a, int b);
  // A float in [a, b], both ends included.
  static float Range(float a, float b);
  // A point inside (or on) the unit sphere.
  static Vec3 insideUnitSphere();
  // A float in [0, 1].
  static float value();

 private:
  static std::mt19937_64& engine();
};

}  // namespace platform
