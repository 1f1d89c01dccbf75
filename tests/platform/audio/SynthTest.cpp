// SPDX-License-Identifier: MIT
// The synthesiser's parameters do what they say, measured on the rendered samples.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "AudioTestSupport.h"
#include "platform/audio/SoundDefinition.h"
#include "platform/audio/Synth.h"

using namespace platform;
using namespace audio_test;

namespace {

SynthParams tone(Waveform wave, float frequency, float seconds) {
  SynthParams p;
  p.wave = wave;
  p.frequency = frequency;
  p.attack = 0.f;
  p.sustain = seconds;
  p.decay = 0.f;
  p.volume = 0.5f;
  return p;
}

}  // namespace

TEST(Synth, EveryPeriodicWaveSoundsAtItsFrequency) {
  struct Case {
    Waveform wave;
    const char* name;
  };
  for (const Case c : {Case{Waveform::Sine, "sine"}, Case{Waveform::Square, "square"}, Case{Waveform::Saw, "saw"},
                       Case{Waveform::Triangle, "triangle"}}) {
    const std::vector<float> s = Synth::render(tone(c.wave, 440.f, 1.f));
    // One second of 440 Hz crosses zero 880 times (a few more or less at the ends).
    EXPECT_NEAR(zeroCrossings(s, 0, seconds(1.0)), 880, 4) << c.name;
    EXPECT_LE(peak(s), 0.5f * 1.1f) << c.name;  // PolyBLEP overshoot stays small
  }
}

TEST(Synth, TheSineIsAPureSine) {
  // 441 Hz is exactly 100 samples a period; compare the sustain with the library's sine.
  const std::vector<float> s = Synth::render(tone(Waveform::Sine, 441.f, 0.2f));
  const std::size_t from = seconds(Synth::kMinAttack) + 1;
  const std::size_t to = s.size() - seconds(Synth::kMinDecay) - 1;
  double worst = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double expected =
        0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(i + 1) / AudioClip::kSampleRate);
    worst = std::max(worst, std::abs(s[i] - expected));
  }
  // The float phase drifts by a few 1e-4 over 0.2 s (inaudible); a wrong shape is off by 1e-2 or more.
  EXPECT_LT(worst, 1e-3);
}

TEST(AudioClip, KeepsSixteenBitSamplesAndReadsThemAsUnitFloats) {
  const std::vector<std::int16_t> raw{0, 16384, -32768, 32767};
  const AudioClip clip = AudioClip::fromInt16("raw", raw);
  EXPECT_EQ(clip.name(), "raw");
  ASSERT_EQ(clip.sampleCount(), 4u);
  EXPECT_EQ(clip.samples(), raw);
  std::vector<float> read(6, 9.f);
  clip.read(1, read);  // from the second sample on, zero past the end
  EXPECT_FLOAT_EQ(read[0], 0.5f);
  EXPECT_FLOAT_EQ(read[1], -1.f);
  EXPECT_NEAR(read[2], 1.f, 1e-4);
  EXPECT_EQ(read[3], 0.f);
  EXPECT_EQ(read[5], 0.f);
  EXPECT_NEAR(clip.length(), 4.0 / AudioClip::kSampleRate, 1e-12);
  EXPECT_NE(clip.serial(), AudioClip("other", {}).serial());

  // Floats become 16-bit samples once, clipped to full scale.
  const AudioClip fromFloats("floats", std::vector<float>{0.f, 0.5f, -1.5f, 2.f, -1.f});
  EXPECT_EQ(fromFloats.samples(), (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767}));
}

TEST(AudioClip, TurnsFloatsIntoSixteenBitsAsSdlsConverterDoes) {
  // The device's converter made the mixer's copy of every clip before clips were kept as
  // 16-bit samples; keeping them must not change one of them. Values across the whole range
  // and beyond it, including the halves where rounding could go either way.
  std::vector<float> floats;
  for (int i = -70000; i <= 70000; ++i) floats.push_back(static_cast<float>(i) / 65536.f);
  for (int i = -32768; i <= 32768; i += 7) floats.push_back((static_cast<float>(i) + 0.5f) / 32767.f);
  SDL_AudioCVT cvt;
  ASSERT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, AudioClip::kSampleRate, AUDIO_S16SYS, 1, AudioClip::kSampleRate),
            0);
  std::vector<Uint8> bytes(floats.size() * sizeof(float) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), floats.data(), floats.size() * sizeof(float));
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(floats.size() * sizeof(float));
  ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
  ASSERT_EQ(static_cast<std::size_t>(cvt.len_cvt), floats.size() * sizeof(std::int16_t));
  std::vector<std::int16_t> sdl(floats.size());
  std::memcpy(sdl.data(), bytes.data(), sdl.size() * sizeof(std::int16_t));
  // The old path clipped to [-1, 1] before converting.
  std::vector<float> clipped = floats;
  for (float& f : clipped) f = std::clamp(f, -1.f, 1.f);
  const AudioClip::Samples ours = AudioClip::toInt16(floats);
  EXPECT_EQ(AudioClip::toInt16(clipped), ours);
  // SDL converts groups of eight samples with its vector code and the few left at the end one
  // by one, truncating instead of rounding: those may differ by one step.
  constexpr std::size_t kVectorTail = 8;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    if (i + kVectorTail < floats.size()) {
      ASSERT_EQ(ours[i], sdl[i]) << "sample " << i << " of " << floats.size() << ": " << floats[i];
    } else {
      ASSERT_NEAR(ours[i], sdl[i], 1) << "sample " << i << " of " << floats.size() << ": " << floats[i];
    }
  }
  EXPECT_EQ(AudioClip::toInt16(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Synth, LengthIsDelayPlusEnvelopeAndEndsAreSilent) {
  SynthParams p = tone(Waveform::Square, 300.f, 0.2f);
  p.delay = 0.1f;
  p.attack = 0.05f;
  p.decay = 0.15f;
  const std::vector<float> s = Synth::render(p);
  EXPECT_EQ(s.size(), seconds(0.5));
  EXPECT_EQ(rms(s, 0, seconds(0.1)), 0.0);  // the delay
  EXPECT_GT(rms(s, seconds(0.15), seconds(0.35)), 0.3);
  EXPECT_LT(std::abs(s[seconds(0.1)]), 0.01f);  // the attack starts from nothing: no click
  EXPECT_LT(std::abs(s.back()), 0.01f);         // and the decay ends in nothing
  // Zero attack and decay are raised to the minimum, so even a "hard" sound has no click.
  SynthParams hard = tone(Waveform::Square, 300.f, 0.1f);
  const std::vector<float> h = Synth::render(hard);
  EXPECT_NEAR(static_cast<double>(h.size()), static_cast<double>(seconds(0.1 + Synth::kMinAttack + Synth::kMinDecay)),
              1.0);
  EXPECT_LT(std::abs(h.front()), 0.01f);
  EXPECT_LT(std::abs(h.back()), 0.01f);
}

TEST(Synth, PunchRaisesTheStartOfTheSustain) {
  SynthParams p = tone(Waveform::Sine, 300.f, 0.4f);
  p.punch = 1.f;
  const std::vector<float> s = Synth::render(p);
  EXPECT_NEAR(peak(s), 1.f, 0.02f);  // volume 0.5 doubled at the sustain's start
  EXPECT_GT(rms(s, 0, seconds(0.1)), 1.5 * rms(s, seconds(0.3), seconds(0.4)));
}

TEST(Synth, SlideArpeggioAndVibratoMoveThePitch) {
  SynthParams up = tone(Waveform::Sine, 440.f, 1.f);
  up.slide = 1.f;  // one octave per second
  const std::vector<float> s = Synth::render(up);
  const std::size_t tenth = seconds(0.1);
  EXPECT_NEAR(zeroCrossings(s, 0, tenth), 2 * 440 * 0.1 * 1.035, 4);  // 2^(0.05) average
  EXPECT_NEAR(zeroCrossings(s, s.size() - tenth, s.size()), 2 * 880 * 0.1 * 0.966, 4);

  SynthParams fall = tone(Waveform::Sine, 440.f, 1.f);
  fall.slide = -10.f;
  fall.minFrequency = 110.f;  // the slide stops at 110 Hz instead of vanishing
  const std::vector<float> f = Synth::render(fall);
  EXPECT_NEAR(zeroCrossings(f, f.size() - tenth, f.size()), 22, 2);

  SynthParams arp = tone(Waveform::Sine, 400.f, 1.f);
  arp.arpeggio = 1.5f;
  arp.arpeggioTime = 0.5f;
  const std::vector<float> a = Synth::render(arp);
  EXPECT_NEAR(zeroCrossings(a, 0, seconds(0.5)), 400, 3);
  EXPECT_NEAR(zeroCrossings(a, seconds(0.5), seconds(1.0)), 600, 3);

  SynthParams vib = tone(Waveform::Sine, 400.f, 1.f);
  vib.vibratoDepth = 0.2f;
  vib.vibratoSpeed = 2.f;  // the first quarter second is sharp, the next one flat
  const std::vector<float> v = Synth::render(vib);
  EXPECT_GT(zeroCrossings(v, 0, seconds(0.25)), zeroCrossings(v, seconds(0.25), seconds(0.5)) + 20);
}

TEST(Synth, DutySetsTheShareOfTheHighHalf) {
  SynthParams p = tone(Waveform::Square, 200.f, 1.f);
  p.duty = 0.25f;
  const std::vector<float> s = Synth::render(p);
  const auto high = std::count_if(s.begin(), s.end(), [](float v) { return v > 0.f; });
  EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(s.size()), 0.25, 0.02);
  p.dutySweep = 0.5f;  // from 0.25 to 0.75 over the second
  const std::vector<float> swept = Synth::render(p);
  const auto lateHigh = std::count_if(swept.end() - static_cast<std::ptrdiff_t>(seconds(0.1)), swept.end(),
                                      [](float v) { return v > 0.f; });
  EXPECT_NEAR(static_cast<double>(lateHigh) / static_cast<double>(seconds(0.1)), 0.72, 0.04);
}

TEST(Synth, FiltersRemoveWhatTheyCutOff) {
  // Sample-to-sample change measures high-frequency content.
  const auto roughness = [](const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return sum / static_cast<double>(s.size());
  };
  SynthParams noise = tone(Waveform::Noise, 4000.f, 0.5f);
  const double raw = roughness(Synth::render(noise));
  noise.lowpass = 400.f;
  const std::vector<float> dull = Synth::render(noise);
  EXPECT_LT(roughness(dull), raw * 0.15);
  EXPECT_GT(rms(dull), 0.02);  // the low part is still there

  noise.lowpassSweep = 3.f;  // opening up: rougher at the end than at the start
  const std::vector<float> opening = Synth::render(noise);
  const std::size_t tenth = seconds(0.1);
  const std::vector<float> head(opening.begin(), opening.begin() + static_cast<std::ptrdiff_t>(tenth));
  const std::vector<float> tail(opening.end() - static_cast<std::ptrdiff_t>(tenth), opening.end());
  EXPECT_GT(roughness(tail), 2.0 * roughness(head));

  SynthParams hum = tone(Waveform::Sine, 100.f, 0.5f);
  const double full = rms(Synth::render(hum));
  hum.highpass = 2000.f;
  EXPECT_LT(rms(Synth::render(hum)), full * 0.01);
}

TEST(Synth, ResonanceRingsAtTheCutOffAndThePhaserCombsTheSignal) {
  SynthParams p = tone(Waveform::Saw, 220.f, 0.5f);
  p.lowpass = 1500.f;
  const std::vector<float> plain = Synth::render(p);
  p.resonance = 1.f;
  const std::vector<float> ringing = Synth::render(p);
  for (float v : ringing) ASSERT_TRUE(std::isfinite(v));
  EXPECT_GT(peak(ringing), 1.5f * peak(plain));  // the harmonics near 1500 Hz are raised

  p.resonance = 0.f;
  p.phaserOffset = 1.f;  // a 1 ms comb cancels 500 Hz, passes 1000 Hz
  const std::vector<float> combed = Synth::render(p);
  EXPECT_NE(combed, plain);
  EXPECT_LT(rms(combed), rms(plain));  // the comb halves the sum, cancelling some harmonics
  EXPECT_LE(peak(combed), peak(plain) * 1.01f);
}

TEST(Synth, SameParametersGiveTheSameSamplesAndTheSeedPicksTheNoise) {
  SynthParams p = tone(Waveform::Noise, 800.f, 0.3f);
  p.lowpass = 2000.f;
  p.lowpassSweep = -2.f;
  p.seed = 7;
  EXPECT_EQ(Synth::render(p), Synth::render(p));
  SynthParams other = p;
  other.seed = 8;
  EXPECT_NE(Synth::render(p), Synth::render(other));
}

TEST(SoundDefinition, LayersMixAndTopFieldsAreTheirDefaults) {
  const auto def = SoundDefinition::parse(nlohmann::json::parse(R"({
    "wave": "sine", "sustain": 0.2, "volume": 0.25,
    "layers": [ {"freq": 300}, {"freq": 500, "delay": 0.1, "wave": "triangle"} ]
  })"));
  ASSERT_EQ(def.layers.size(), 2u);
  EXPECT_EQ(def.layers[0].wave, Waveform::Sine);
  EXPECT_EQ(def.layers[1].wave, Waveform::Triangle);
  EXPECT_FLOAT_EQ(def.layers[1].sustain, 0.2f);
  const std::vector<float> s = def.render();
  EXPECT_EQ(s.size(), std::max(Synth::render(def.layers[0]).size(), Synth::render(def.layers[1]).size()));
  // Both layers sound together once the second has started: louder than the first alone.
  EXPECT_GT(rms(s, seconds(0.12), seconds(0.2)), 1.2 * rms(Synth::render(def.layers[0]), seconds(0.12), seconds(0.2)));
}

TEST(SoundDefinition, ALoopedSoundJoinsItsEndToItsStart) {
  const auto def = SoundDefinition::parse(
      nlohmann::json::parse(R"({"wave": "sine", "freq": 333, "attack": 0, "sustain": 0.5, "decay": 0, "loop": true})"));
  const std::vector<float> s = def.render();
  EXPECT_NEAR(static_cast<double>(s.size()),
              static_cast<double>(seconds(0.5 + Synth::kMinAttack + Synth::kMinDecay) - seconds(def.crossfade)), 1.0);
  // Across the seam the wave moves no more than between any two neighbouring samples.
  float largestStep = 0.f;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.05f);
  EXPECT_GT(std::abs(s.front()) + std::abs(s[1]), 0.f);  // no silent gap at the start
}
