// SPDX-License-Identifier: MIT
// A small sfxr-style synthesiser: one oscillator with an envelope, pitch slides, vibrato,
// an arpeggio step, duty sweep, resonant low-pass and high-pass filters and a phaser.
// Rendering is deterministic: the noise comes from a generator seeded by the parameters, so
// the same parameters always give the same samples. Everything runs on the calling (main)
// thread, at load time; nothing here is used by the audio thread.
//
// Units: seconds, hertz, octaves. Sweeps and slides are per second, so a sound keeps its
// character whatever its length.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class Waveform { Square, Saw, Sine, Triangle, Noise };

struct SynthParams {
  Waveform wave = Waveform::Square;
  float volume = 0.5f;  // 0..1, the level of the sustain stage without punch

  // Envelope. The attack rises linearly, the sustain holds (with `punch` extra level at its
  // start, fading over the sustain), the decay falls along a soft quadratic curve.
  // Attack and decay never go below 2 ms and 5 ms, so nothing starts or ends with a click.
  float attack = 0.005f;  // seconds
  float sustain = 0.1f;   // seconds
  float punch = 0.f;      // 0..1 extra level at the start of the sustain
  float decay = 0.1f;     // seconds

  // Pitch.
  float frequency = 440.f;    // hertz at the start
  float slide = 0.f;          // octaves per second (negative falls)
  float deltaSlide = 0.f;     // change of `slide`, octaves per second per second
  float minFrequency = 20.f;  // slides stop here; hertz
  float vibratoDepth = 0.f;   // fraction of the frequency (0.05 = ±5 %)
  float vibratoSpeed = 0.f;   // hertz
  float arpeggio = 1.f;       // frequency multiplier applied once, at `arpeggioTime`
  float arpeggioTime = 0.f;   // seconds after the start; 0 = no arpeggio

  // Square wave shape.
  float duty = 0.5f;      // 0.05..0.95, fraction of the period spent high
  float dutySweep = 0.f;  // change of `duty` per second

  // Filters; a cut-off of 0 switches the filter off.
  float lowpass = 0.f;        // hertz
  float lowpassSweep = 0.f;   // octaves per second
  float resonance = 0.f;      // 0..1 (low-pass only)
  float highpass = 0.f;       // hertz
  float highpassSweep = 0.f;  // octaves per second

  // Phaser (a short swept comb): the delayed copy is added to the signal.
  float phaserOffset = 0.f;  // milliseconds; 0 = off
  float phaserSweep = 0.f;   // milliseconds per second

  float delay = 0.f;       // seconds of silence before the sound starts (for layers)
  std::uint32_t seed = 1;  // noise seed
};

class Synth {
 public:
  static constexpr float kMinAttack = 0.002f;
  static constexpr float kMinDecay = 0.005f;

  // Renders the parameters to mono samples at AudioClip::kSampleRate, delay included.
  static std::vector<float> render(const SynthParams& params);
  // How many samples render(params) returns, without rendering.
  static std::size_t sampleCount(const SynthParams& params);
};

}  // namespace platform
