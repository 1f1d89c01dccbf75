// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

constexpr float kInt16Scale = 32767.f;       // SDL's float to 16-bit factor
constexpr float kFromInt16 = 1.f / 32768.f;  // and back
}  // namespace

std::int16_t AudioClip::toInt16(float sample) {
  // Round to nearest (ties to even), the rounding of SDL's vectorised converter; NaN is silence.
  if (std::isnan(sample)) return 0;
  return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.f, 1.f) * kInt16Scale));
}

AudioClip::Samples AudioClip::toInt16(const std::vector<float>& samples) {
  Samples out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return toInt16(s); });
  return out;
}

AudioClip::AudioClip(Made /*tag*/, std::string name, Samples samples)
    : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()), serial_(nextSerial()) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : AudioClip(Made{}, std::move(name), toInt16(samples)) {}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, Render render)
    : name_(std::move(name)), render_(std::move(render)), sampleCount_(sampleCount), serial_(nextSerial()) {}

AudioClip AudioClip::fromInt16(std::string name, std::span<const std::int16_t> samples) {
  return AudioClip(Made{}, std::move(name), Samples(samples.begin(), samples.end()));
}

const AudioClip::Samples& AudioClip::samples() const {
  if (render_) {
    samples_ = render_();
    samples_.resize(sampleCount_, 0);
    samples_.shrink_to_fit();
    render_ = nullptr;
  }
  return samples_;
}

void AudioClip::read(std::size_t first, std::span<float> out) const {
  const Samples& s = samples();
  const std::size_t have = first < s.size() ? std::min(out.size(), s.size() - first) : 0;
  for (std::size_t i = 0; i < have; ++i) out[i] = static_cast<float>(s[first + i]) * kFromInt16;
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(have), out.end(), 0.f);
}

}  // namespace platform
