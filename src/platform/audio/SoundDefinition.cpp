// SPDX-License-Identifier: MIT
#include "platform/audio/SoundDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

// Reads a sound from JSON into a list of synth voices and mixes that list down to one buffer of
// samples. parse() gives each number a range as it reads it, and leaves at least one layer in the
// definition it returns. render() and sampleCount() then work from the definition alone and change
// nothing in it. Both choose between set length, plain sound and cross-faded loop by the same
// rules, so a change to one needs the same change in the other.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveNames{{
    {"square", Waveform::Square},
    {"saw", Waveform::Saw},
    {"sine", Waveform::Sine},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

// Synth clamps pitch and cut-offs again at 0.45 of the sample rate, 19845 Hz at 44100, so the top
// of this range is accepted but not reached.
constexpr float kMaxFrequency = 20000.f;
constexpr float kMaxStage = 30.f;  // seconds, longest envelope stage
constexpr float kMaxSlide = 20.f;  // octaves per second
constexpr float kMaxDeltaSlide = 100.f;
constexpr float kMaxPhaserMs = 50.f;
constexpr float kMaxCrossfade = 1.f;

// The names of the synth fields that are not a layer list or loop setting.
constexpr std::array<std::string_view, 5> kTopOnly{"layers", "loop", "crossfade", "length", "gain"};

}  // namespace

// Works on a copy of `base` and passes each field's present value to the reader as the default,
// which is how a layer inherits from the top of the file.
SynthParams SoundDefinition::parseVoice(DefinitionReader& r, const SynthParams& base) {
  SynthParams p = base;
  if (const nlohmann::json* wave = r.child("wave")) {
    const auto name = wave->is_string() ? wave->get<std::string>() : std::string();
    const auto it = std::find_if(kWaveNames.begin(), kWaveNames.end(), [&](const auto& w) { return w.first == name; });
    // A wave that is not a string gives an empty name, which matches no entry, so it fails like an
    // unknown one. fail() has to throw: past it, the end iterator would be dereferenced.
    if (it == kWaveNames.end()) {
      r.fail("wave", fmt::format("unknown waveform {} (square, saw, sine, triangle, noise)", wave->dump()));
    }
    p.wave = it->second;
  }
  p.volume = r.number("volume", p.volume, 0.f, 1.f);
  p.attack = r.number("attack", p.attack, 0.f, kMaxStage);
  p.sustain = r.number("sustain", p.sustain, 0.f, kMaxStage);
  p.punch = r.number("punch", p.punch, 0.f, 1.f);
  p.decay = r.number("decay", p.decay, 0.f, kMaxStage);
  p.frequency = r.number("freq", p.frequency, 1.f, kMaxFrequency);
  p.slide = r.number("slide", p.slide, -kMaxSlide, kMaxSlide);
  p.deltaSlide = r.number("deltaSlide", p.deltaSlide, -kMaxDeltaSlide, kMaxDeltaSlide);
  p.minFrequency = r.number("minFreq", p.minFrequency, 1.f, kMaxFrequency);
  p.vibratoDepth = r.number("vibratoDepth", p.vibratoDepth, 0.f, 1.f);
  p.vibratoSpeed = r.number("vibratoSpeed", p.vibratoSpeed, 0.f, 100.f);
  p.arpeggio = r.number("arpeggio", p.arpeggio, 0.05f, 20.f);
  p.arpeggioTime = r.number("arpeggioTime", p.arpeggioTime, 0.f, kMaxStage);
  p.duty = r.number("duty", p.duty, 0.f, 1.f);
  p.dutySweep = r.number("dutySweep", p.dutySweep, -10.f, 10.f);
  p.lowpass = r.number("lowpass", p.lowpass, 0.f, kMaxFrequency);
  p.lowpassSweep = r.number("lowpassSweep", p.lowpassSweep, -kMaxSlide, kMaxSlide);
  p.resonance = r.number("resonance", p.resonance, 0.f, 1.f);
  p.highpass = r.number("highpass", p.highpass, 0.f, kMaxFrequency);
  p.highpassSweep = r.number("highpassSweep", p.highpassSweep, -kMaxSlide, kMaxSlide);
  p.phaserOffset = r.number("phaserOffset", p.phaserOffset, 0.f, kMaxPhaserMs);
  p.phaserSweep = r.number("phaserSweep", p.phaserSweep, -2.f * kMaxPhaserMs, 2.f * kMaxPhaserMs);
  p.delay = r.number("delay", p.delay, 0.f, kMaxStage);
  p.seed = static_cast<std::uint32_t>(r.integer("seed", p.seed, 0, std::numeric_limits<std::uint32_t>::max()));
  return p;
}

SoundDefinition SoundDefinition::parse(const nlohmann::json& document) {
  DefinitionReader top(document, "");
  SoundDefinition def;
  def.loop = top.boolean("loop", false);
  def.crossfade = top.number("crossfade", def.crossfade, 0.f, kMaxCrossfade);
  def.length = top.number("length", def.length, 0.f, kMaxStage);
  def.gain = top.number("gain", def.gain, 0.f, 1.f);
  // Read even when there are layers: a `delay` set here, for example, delays each layer that does
  // not set its own. Without layers this is the whole sound.
  const SynthParams base = parseVoice(top, SynthParams{});
  if (const nlohmann::json* layers = top.child("layers")) {
    if (!layers->is_array() || layers->empty()) top.fail("layers", "must be a list of one or more voices");
    for (std::size_t i = 0; i < layers->size(); ++i) {
      DefinitionReader layer((*layers)[i], top.path(fmt::format("layers[{}]", i)));
      def.layers.push_back(parseVoice(layer, base));
      // parseVoice() reads none of these keys, so a layer that carries one has to be caught here.
      for (std::string_view key : kTopOnly) {
        if (layer.child(key) != nullptr) layer.fail(key, "belongs at the top of the file, not in a layer");
      }
      layer.finish();
    }
  } else {
    def.layers.push_back(base);
  }
  top.finish();
  return def;
}

namespace {
// Rounds to the nearest sample, so a length under half a sample counts as 0, which means unset.
std::size_t samplesOf(float seconds) {
  return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(AudioClip::kSampleRate)));
}
}  // namespace

// A set length wins over everything else. Otherwise a loop loses its cross-fade: 44100 samples
// with 0.05 s (2205 samples) leave 41895, while 1000 samples lose only half, 500.
std::size_t SoundDefinition::sampleCount() const {
  std::size_t longest = 0;
  for (const SynthParams& layer : layers) longest = std::max(longest, Synth::sampleCount(layer));
  const std::size_t wanted = samplesOf(length);
  if (wanted > 0) return wanted;
  if (!loop) return longest;
  return longest - std::min(samplesOf(crossfade), longest / 2);
}

std::vector<float> SoundDefinition::render() const {
  std::vector<float> out;
  for (const SynthParams& layer : layers) {
    const std::vector<float> voice = Synth::render(layer);
    // Layers differ in length; growing with zeros keeps what is already mixed and lets the longer
    // layer ring on alone.
    if (voice.size() > out.size()) out.resize(voice.size(), 0.f);
    for (std::size_t i = 0; i < voice.size(); ++i) out[i] += voice[i] * gain;
  }
  // Has to round just as samplesOf() does, or sampleCount() would disagree with the buffer
  // returned.
  const auto samples = [](float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(AudioClip::kSampleRate)));
  };
  const std::size_t wanted = samples(length);
  if (!loop) {
    if (wanted > 0) out.resize(wanted, 0.f);
    return out;
  }
  if (wanted > 0) {
    // A loop of a set length keeps its rhythm: what sounds past the end wraps to the start.
    std::vector<float> wrapped(wanted, 0.f);
    // With 1000 wanted, sample 2300 is added onto sample 300. A sound shorter than the length
    // leaves silence at the end.
    for (std::size_t i = 0; i < out.size(); ++i) wrapped[i % wanted] += out[i];
    return wrapped;
  }
  // Blend the last `fade` samples into the first ones and drop them: playing the result
  // in a loop runs from the old end straight into its own continuation.
  const std::size_t fade = std::min(samples(crossfade), out.size() / 2);
  // The fade is at most half the sound, so the tail read below never overlaps the samples being
  // overwritten.
  const std::size_t body = out.size() - fade;
  // At i = 0 the weight is 0, so out[0] becomes out[body], the sample that followed the last one
  // kept. A fade of 4 uses weights 0, 0.25, 0.5 and 0.75; a fade of 0 skips the loop and its
  // division.
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = out[i] * w + out[body + i] * (1.f - w);
  }
  out.resize(body);
  return out;
}

}  // namespace platform
