// SPDX-License-Identifier: MIT
// A named piece of mono sound at 44100 Hz, kept as floats in [-1, 1]. Clips are made once
// (synthesised at load by the AudioLibrary, or built by a test) and never change; the game
// holds them as `const AudioClip*`. A clip made on demand knows its length at once and is
// synthesised the first time its samples are read (main thread only); headless runs, whose
// null backend reads no samples, so never synthesise what they do not mix. Each clip has a process-unique serial that
// backends use as a cache key, so a clip that dies and another that takes its address never mix up.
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

  AudioClip(std::string name, std::vector<float> samples);
  // A clip of `sampleCount` samples that `render` makes when they are first read. A render
  // of another length is cut or padded with silence to `sampleCount`.
  AudioClip(std::string name, std::size_t sampleCount, std::function<std::vector<float>()> render);
  // 16-bit samples are scaled to [-1, 1).
  static AudioClip fromInt16(std::string name, std::span<const std::int16_t> samples);

  const std::string& name() const { return name_; }
  // Synthesises an on-demand clip's samples on the first call.
  const std::vector<float>& samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  // Whether the samples exist yet (always, except for an on-demand clip not read yet).
  bool synthesised() const { return !render_; }
  // Seconds at normal speed.
  double length() const { return static_cast<double>(sampleCount_) / kSampleRate; }
  std::uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;  // empty once synthesised
  std::size_t sampleCount_;
  std::uint64_t serial_;
};

}  // namespace platform
