// SPDX-License-Identifier: MIT
#include "platform/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Scales interleaved samples and limits them frame by frame, with one limiter gain for all
// channels of a frame so that their balance holds. The gain and the peaks carry over between
// calls, so a stream may arrive in blocks of varying size. The constructor turns the release time
// into a per-frame factor: 48000 frames a second give exp(-1/3840), about 0.99974.
MasterBus::MasterBus(int frameRate)
    : release_(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(frameRate, 1))))) {}

void MasterBus::process(float* samples, std::size_t frames, int channels, float gain) {
  const auto width = static_cast<std::size_t>(std::max(channels, 1));
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    float loudest = 0.f;
    for (std::size_t c = 0; c < width; ++c) {
      frame[c] *= gain;
      loudest = std::max(loudest, std::fabs(frame[c]));
    }
    peakIn_ = std::max(peakIn_, loudest);
    // Recover toward 1, then drop at once as far as this frame needs.
    gain_ = 1.f - (1.f - gain_) * release_;
    // A frame peaking at 1.782 with gain_ near 1 sets gain_ to 0.5, which puts the peak at 0.891.
    // A silent frame never gets here, so the division is by a positive number.
    if (loudest * gain_ > kCeiling) gain_ = kCeiling / loudest;
    for (std::size_t c = 0; c < width; ++c) frame[c] *= gain_;
    peakOut_ = std::max(peakOut_, loudest * gain_);
  }
}

void MasterBus::processInt16(std::int16_t* samples, std::size_t frames, int channels, float gain) {
  constexpr float kScale = 32768.f;
  const auto width = static_cast<std::size_t>(std::max(channels, 1));
  // Parts hold whole frames: in stereo 4096 / 2 = 2048 frames at a time.
  const std::size_t partFrames = scratch_.size() / width;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t part = std::min(frames - done, partFrames);
    std::int16_t* at = samples + done * width;
    for (std::size_t i = 0; i < part * width; ++i) scratch_[i] = static_cast<float>(at[i]) / kScale;
    process(scratch_.data(), part, channels, gain);
    for (std::size_t i = 0; i < part * width; ++i) {
      // The upper limit is 32767 / 32768 because 1.0 would scale to 32768, one more than 16 bits
      // hold.
      at[i] = static_cast<std::int16_t>(std::lround(std::clamp(scratch_[i], -1.f, 32767.f / kScale) * kScale));
    }
    done += part;
  }
}

}  // namespace platform
