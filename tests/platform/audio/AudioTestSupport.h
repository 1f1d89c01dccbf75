// SPDX-License-Identifier: MIT
// Measurements on rendered samples, shared by the audio tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio_test {

inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
  if (to == 0 || to > s.size()) to = s.size();
  if (from >= to) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline float peak(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Sign changes in [from, to): two per period of a plain wave.
inline int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i) {
    if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
  }
  return n;
}

inline std::size_t seconds(double s) { return static_cast<std::size_t>(s * platform::AudioClip::kSampleRate); }

}  // namespace audio_test
