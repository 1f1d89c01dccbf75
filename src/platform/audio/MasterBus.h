// SPDX-License-Identifier: MIT
// The last stage of the mix: the summed voices, already scaled by the listener's volume, pass
// through a peak limiter that keeps them below full scale, so that many loud effects at once
// are turned down instead of clipped.
//
// The limiter's gain drops at once to what the loudest sample of a frame needs to stay at the
// ceiling (no sample ever exceeds it) and recovers toward 1 over `kReleaseSeconds`, so a
// burst of shots ducks the mix briefly and smoothly instead of distorting it. A mix that
// stays below the ceiling passes untouched.
//
// Threads: the device backend runs it on the audio thread (SDL2_mixer's post-mix callback),
// where one bus belongs to one device and nothing else touches it; the null backend runs it
// on the main thread to measure the mix. It allocates nothing while it runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class MasterBus {
 public:
  static constexpr float kCeiling = 0.891f;        // -1 dBFS: the most any sample may reach
  static constexpr float kReleaseSeconds = 0.08f;  // time constant of the gain's recovery

  // `frameRate`: frames (samples per channel) per second of the stream it will process.
  explicit MasterBus(int frameRate);

  // Limits `frames` interleaved frames of `channels` samples in place, after multiplying them
  // by `gain` (a backend's headroom made up again).
  void process(float* samples, std::size_t frames, int channels, float gain = 1.f);
  // The same for 16-bit samples (a device opened for them), through a float buffer of its own.
  void processInt16(std::int16_t* samples, std::size_t frames, int channels, float gain = 1.f);

  // The limiter's gain now: 1 while the mix is below the ceiling.
  float gain() const { return gain_; }
  // The loudest sample it was given (after `gain`) and the loudest it let through, since it
  // was made or last reset; for measuring a mix.
  float peakIn() const { return peakIn_; }
  float peakOut() const { return peakOut_; }
  void resetPeaks() { peakIn_ = peakOut_ = 0.f; }

 private:
  float release_;  // per-frame recovery factor toward a gain of 1
  float gain_ = 1.f;
  float peakIn_ = 0.f;
  float peakOut_ = 0.f;
  std::array<float, 4096> scratch_{};  // processInt16's float copy, a part at a time
};

}  // namespace platform
