// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <atomic>

namespace platform {

namespace {
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()), serial_(nextSerial()) {}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, std::function<std::vector<float>()> render)
    : name_(std::move(name)), render_(std::move(render)), sampleCount_(sampleCount), serial_(nextSerial()) {}

const std::vector<float>& AudioClip::samples() const {
  if (render_) {
    samples_ = render_();
    samples_.resize(sampleCount_, 0.f);
    render_ = nullptr;
  }
  return samples_;
}

AudioClip AudioClip::fromInt16(std::string name, std::span<const std::int16_t> samples) {
  constexpr float kScale = 1.f / 32768.f;
  std::vector<float> floats(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) floats[i] = static_cast<float>(samples[i]) * kScale;
  return AudioClip(std::move(name), std::move(floats));
}

}  // namespace platform
