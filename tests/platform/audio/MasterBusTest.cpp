// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/MasterBus.h"

using platform::MasterBus;

namespace {

constexpr int kRate = 44100;

// A sine of `amplitude` at 440 Hz, `seconds` long, on `channels` interleaved channels.
std::vector<float> tone(float amplitude, double seconds, int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f) {
    const float s =
        amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(f) / kRate));
    for (int c = 0; c < channels; ++c) out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = s;
  }
  return out;
}

float peak(const std::vector<float>& v) {
  float p = 0.f;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace

// A mix under the ceiling passes untouched; any louder mix, however loud, comes out at the
// ceiling at most, below full scale.
TEST(MasterBus, KeepsEveryMixBelowFullScale) {
  struct Case {
    float amplitude;
    float gain;
    int channels;
    float peakOut;
  };
  for (const Case c : {Case{0.5f, 1.f, 1, 0.5f}, Case{0.8f, 1.f, 2, 0.8f}, Case{1.7f, 1.f, 1, MasterBus::kCeiling},
                       Case{0.6f, 2.f, 2, MasterBus::kCeiling}, Case{20.f, 1.f, 2, MasterBus::kCeiling}}) {
    SCOPED_TRACE(testing::Message() << "amplitude " << c.amplitude << " x " << c.gain);
    MasterBus bus(kRate);
    std::vector<float> mix = tone(c.amplitude, 0.5, c.channels);
    const std::vector<float> before = mix;
    bus.process(mix.data(), mix.size() / static_cast<std::size_t>(c.channels), c.channels, c.gain);
    EXPECT_NEAR(peak(mix), c.peakOut, 1e-3f);
    EXPECT_LE(peak(mix), MasterBus::kCeiling + 1e-6f);
    EXPECT_NEAR(bus.peakIn(), c.amplitude * c.gain, 1e-3f);
    if (c.amplitude * c.gain < MasterBus::kCeiling) {
      for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_FLOAT_EQ(mix[i], before[i] * c.gain);
    }
  }
}

// After a loud burst the gain recovers within a few release times, so the mix that follows is
// heard at its own level again.
TEST(MasterBus, RecoversAfterABurst) {
  MasterBus bus(kRate);
  std::vector<float> burst = tone(3.f, 0.05);
  bus.process(burst.data(), burst.size(), 1);
  EXPECT_LT(bus.gain(), 0.5f);
  std::vector<float> quiet = tone(0.2f, 5 * MasterBus::kReleaseSeconds);
  bus.process(quiet.data(), quiet.size(), 1);
  EXPECT_GT(bus.gain(), 0.99f);
}

// The 16-bit path (a device's stream) limits the same way and never wraps around.
TEST(MasterBus, SixteenBitStreamsAreLimitedWithoutWrapping) {
  MasterBus bus(kRate);
  std::vector<std::int16_t> stream(20000);
  for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = (i / 50) % 2 == 0 ? 30000 : -30000;
  bus.processInt16(stream.data(), stream.size() / 2, 2, 2.f);
  const auto [lo, hi] = std::minmax_element(stream.begin(), stream.end());
  EXPECT_LE(*hi, static_cast<int>(MasterBus::kCeiling * 32768.f) + 1);
  EXPECT_GE(*lo, -static_cast<int>(MasterBus::kCeiling * 32768.f) - 1);
  EXPECT_GT(*hi, 20000) << "the limited mix is still loud";
}
