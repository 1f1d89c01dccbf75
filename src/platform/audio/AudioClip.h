// SPDX-License-Identifier: MIT
// A named piece of mono sound at 44100 Hz, kept once as 16-bit samples: the format the sound
// device is opened in, so the device's mixer plays them where they lie, with no converted
// copy beside them. The synthesiser's floats become these samples as soon as a clip is made
// and are not kept.
//
// Clips are made once (synthesised by the AudioLibrary, or built by a test) and never change;
// the game holds them as `const AudioClip*`. A clip made on demand or in the background knows
// its length at once and gets its samples the first time they are read (main thread only):
// headless runs, whose null backend reads no samples, so never synthesise what they do not
// mix. Each clip has a process-unique serial that backends use as a cache key, so a clip that
// dies and another that takes its address never mix up.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second, for every clip

  using Samples = std::vector<std::int16_t>;
  using Render = std::function<Samples()>;

  // Float samples in [-1, 1] (beyond is clipped), kept as 16-bit ones.
  AudioClip(std::string name, const std::vector<float>& samples);
  // A clip of `sampleCount` samples that `render` makes when they are first read. A render
  // of another length is cut or padded with silence to `sampleCount`.
  AudioClip(std::string name, std::size_t sampleCount, Render render);
  static AudioClip fromInt16(std::string name, std::span<const std::int16_t> samples);

  // Float to 16-bit as SDL's converter does it (clipped to [-1, 1], times 32767, rounded to
  // nearest), so a clip sounds as it did when the device's converter made the mixer's copy.
  static std::int16_t toInt16(float sample);
  static Samples toInt16(const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  // The samples; an on-demand clip's are made on the first call.
  const Samples& samples() const;
  // Samples [first, first + out.size()) as floats in [-1, 1), zero past the end.
  void read(std::size_t first, std::span<float> out) const;
  std::size_t sampleCount() const { return sampleCount_; }
  // Whether the samples exist yet (always, except for an on-demand clip not read yet).
  bool synthesised() const { return !render_; }
  // Seconds at normal speed.
  double length() const { return static_cast<double>(sampleCount_) / kSampleRate; }
  std::uint64_t serial() const { return serial_; }

 private:
  struct Made {};  // picks the constructor of samples made already
  AudioClip(Made /*tag*/, std::string name, Samples samples);

  std::string name_;
  mutable Samples samples_;
  mutable Render render_;  // empty once made
  std::size_t sampleCount_;
  std::uint64_t serial_;
};

}  // namespace platform
