// SPDX-License-Identifier: MIT
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

constexpr float kSampleRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kMaxFrequency = 0.45f * kSampleRate;  // below Nyquist, so nothing folds back
constexpr float kMinCutoff = 20.f;
constexpr float kMinDuty = 0.05f;
constexpr float kMaxDuty = 0.95f;
constexpr int kNoiseStepsPerPeriod = 32;  // the noise draws a new value 32 times a period
constexpr int kFilterControlStep = 16;    // swept filter coefficients are updated every 16 samples
constexpr float kButterworthDamping = 1.414f;
constexpr float kResonanceDamping = 1.3f;    // full resonance leaves a damping of about 0.11
constexpr std::size_t kPhaserLength = 4096;  // samples, a power of two (about 93 ms)
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// The correction that rounds off a unit step in a phase-accumulator wave (PolyBLEP): it
// removes most of the aliasing that makes naive square and saw waves sound harsh.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

// sin(2π·turns) for any turns, to about 1e-6: an odd polynomial on a quarter turn. The
// library's sine was a third of all synthesis time, and audio needs no more precision.
float sinTurns(float turns) {
  float s = turns - std::floor(turns + 0.5f);  // [-0.5, 0.5)
  if (s > 0.25f) s = 0.5f - s;
  if (s < -0.25f) s = -0.5f - s;  // now within a quarter turn, where the series converges fast
  const float x = kTwoPi * s;
  const float x2 = x * x;
  return x * (1.f + x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880)))));
}

// A two-pole state-variable filter in the trapezoidal form, stable at every cut-off.
class StateVariableFilter {
 public:
  void set(float cutoff, float damping) {
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, kMinCutoff, kMaxFrequency) / kSampleRate);
    k_ = damping;
    a1_ = 1.f / (1.f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // Returns the low-pass output; `high` receives the high-pass output.
  float process(float x, float& high) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    high = x - k_ * v1 - v2;
    return v2;
  }

 private:
  float k_ = kButterworthDamping, a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
  float ic1_ = 0.f, ic2_ = 0.f;
};

float envelope(const SynthParams& p, float attack, float decay, float t) {
  const float peak = 1.f + p.punch;
  if (t < attack) return peak * t / attack;
  t -= attack;
  if (t < p.sustain) return 1.f + p.punch * (1.f - t / p.sustain);
  t -= p.sustain;
  const float left = std::max(0.f, 1.f - t / decay);
  return left * left;
}

}  // namespace

std::size_t Synth::sampleCount(const SynthParams& p) {
  const float attack = std::max(p.attack, kMinAttack);
  const float decay = std::max(p.decay, kMinDecay);
  const auto start = static_cast<std::size_t>(std::lround(std::max(p.delay, 0.f) * kSampleRate));
  const auto length = static_cast<std::size_t>(std::lround((attack + std::max(p.sustain, 0.f) + decay) * kSampleRate));
  return start + length;
}

std::vector<float> Synth::render(const SynthParams& p) {
  const float attack = std::max(p.attack, kMinAttack);
  const float decay = std::max(p.decay, kMinDecay);
  const auto start = static_cast<std::size_t>(std::lround(std::max(p.delay, 0.f) * kSampleRate));
  const auto length = static_cast<std::size_t>(std::lround((attack + std::max(p.sustain, 0.f) + decay) * kSampleRate));
  std::vector<float> out(start + length, 0.f);

  std::minstd_rand noise(p.seed == 0 ? 1u : p.seed);
  const auto drawNoise = [&noise] {
    return static_cast<float>(noise() - std::minstd_rand::min()) /
               static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min()) * 2.f -
           1.f;
  };
  float noiseValue = drawNoise();
  float noisePhase = 0.f;

  StateVariableFilter lowpass;
  StateVariableFilter highpass;
  const float lowDamping = kButterworthDamping - kResonanceDamping * std::clamp(p.resonance, 0.f, 1.f);
  std::vector<float> phaser(p.phaserOffset > 0.f ? kPhaserLength : 0, 0.f);

  const bool sliding = p.slide != 0.f || p.deltaSlide != 0.f;
  const float lowest = sliding ? std::max(p.minFrequency, 1.f) : 1.f;
  const bool sweepLow = p.lowpass > 0.f && p.lowpassSweep != 0.f;
  const bool sweepHigh = p.highpass > 0.f && p.highpassSweep != 0.f;
  if (p.lowpass > 0.f) lowpass.set(p.lowpass, lowDamping);
  if (p.highpass > 0.f) highpass.set(p.highpass, kButterworthDamping);
  float phase = 0.f;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;

    float f = sliding ? p.frequency * std::exp2(p.slide * t + 0.5f * p.deltaSlide * t * t) : p.frequency;
    if (p.arpeggioTime > 0.f && t >= p.arpeggioTime) f *= p.arpeggio;
    if (p.vibratoDepth > 0.f) f *= 1.f + p.vibratoDepth * sinTurns(p.vibratoSpeed * t);
    f = std::clamp(f, lowest, kMaxFrequency);
    const float step = f / kSampleRate;
    phase += step;
    if (phase >= 1.f) phase -= 1.f;

    float v = 0.f;
    switch (p.wave) {
      case Waveform::Square: {
        const float duty = std::clamp(p.duty + p.dutySweep * t, kMinDuty, kMaxDuty);
        float fall = phase - duty;
        if (fall < 0.f) fall += 1.f;
        v = (phase < duty ? 1.f : -1.f) + polyBlep(phase, step) - polyBlep(fall, step);
        break;
      }
      case Waveform::Saw:
        v = 2.f * phase - 1.f - polyBlep(phase, step);
        break;
      case Waveform::Sine:
        v = sinTurns(phase);
        break;
      case Waveform::Triangle:
        v = 1.f - 4.f * std::abs(phase - 0.5f);
        break;
      case Waveform::Noise:
        noisePhase += step * kNoiseStepsPerPeriod;
        while (noisePhase >= 1.f) {
          noisePhase -= 1.f;
          noiseValue = drawNoise();
        }
        v = noiseValue;
        break;
    }

    if (i % kFilterControlStep == 0) {
      if (sweepLow) lowpass.set(p.lowpass * std::exp2(p.lowpassSweep * t), lowDamping);
      if (sweepHigh) highpass.set(p.highpass * std::exp2(p.highpassSweep * t), kButterworthDamping);
    }
    float high = 0.f;
    if (p.lowpass > 0.f) v = lowpass.process(v, high);
    if (p.highpass > 0.f) {
      highpass.process(v, high);
      v = high;
    }
    if (!phaser.empty()) {
      // The comb halves the sum so the level never rises above the dry signal's peak.
      const float offsetMs = std::max(0.f, p.phaserOffset + p.phaserSweep * t);
      const auto offset = std::min(static_cast<std::size_t>(offsetMs * 0.001f * kSampleRate), kPhaserLength - 1);
      phaser[i & (kPhaserLength - 1)] = v;
      v = 0.5f * (v + phaser[(i - offset) & (kPhaserLength - 1)]);
    }

    out[start + i] = v * p.volume * envelope(p, attack, decay, t);
  }
  return out;
}

}  // namespace platform
