// SPDX-License-Identifier: MIT
#include "platform/particles/ParticleSettings.h"

#include "platform/core/Random.h"

namespace platform {

// Turns ranges into single values through the static Random, and curves into a value by scanning
// their keys in order.
float FloatRange::pick() const { return min == max ? min : Random::Range(min, max); }

float ParticleCurve::evaluate(float t) const {
  if (keys.empty()) return 1.f;
  if (t <= keys.front().t) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Keys (0, 1) and (1, 0) read at t = 0.25 give 0.75.
    if (t <= b.t) return b.t > a.t ? lerp(a.value, b.value, (t - a.t) / (b.t - a.t)) : b.value;
  }
  return keys.back().value;
}

}  // namespace platform
