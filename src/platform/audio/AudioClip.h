// SPDX-License-Identifier: MIT
// A named piece of mono sound at 44100 Hz, kept as floats in [-1, 1]. Clips are made once
// (synthesised at load by the AudioLibrary, or built by a test) and never change; the game
// holds them as `const AudioClip*`. Each clip has a process-unique serial that backends use
// as a cache key, so a clip that dies and another that takes its address never mix up.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second, for every clip

  AudioClip(std::string name, std::vector<float> samples);
  // 16-bit samples are scaled to [-1, 1).
  static AudioClip fromInt16(std::string name, std::span<const std::int16_t> samples);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  // Seconds at normal speed.
  double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  std::uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  std::uint64_t serial_;
};

}  // namespace platform
