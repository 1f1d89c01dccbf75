// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {
// Holds a sound as 16-bit samples or as a stream and hands it out raw or as floats. A clip built
// with a render function knows its length at once; content() runs that function on the first read,
// and samples(), stream() and read() all go through it. Serials come from one atomic counter and
// start at 1.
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
  // Clamping first keeps the product in range: 1.5 becomes 32767 and -1 becomes -32767.
  return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.f, 1.f) * kInt16Scale));
}

AudioClip::Samples AudioClip::toInt16(const std::vector<float>& samples) {
  Samples out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return toInt16(s); });
  return out;
}

// The count is taken from content_, since the parameter has been moved from; this relies on
// content_ being declared before sampleCount_.
AudioClip::AudioClip(Made /*tag*/, std::string name, Content content)
    : name_(std::move(name)),
      content_(std::move(content)),
      sampleCount_(content_.stream ? content_.stream->sampleCount() : content_.samples.size()),
      serial_(nextSerial()) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : AudioClip(Made{}, std::move(name), Content{toInt16(samples), nullptr}) {}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, Render render)
    : name_(std::move(name)), render_(std::move(render)), sampleCount_(sampleCount), serial_(nextSerial()) {}

AudioClip AudioClip::fromInt16(std::string name, std::span<const std::int16_t> samples) {
  return AudioClip(Made{}, std::move(name), Content{Samples(samples.begin(), samples.end()), nullptr});
}

AudioClip AudioClip::fromStream(std::string name, std::shared_ptr<const ClipStream> stream) {
  return AudioClip(Made{}, std::move(name), Content{{}, std::move(stream)});
}

const AudioClip::Content& AudioClip::content() const {
  if (render_) {
    content_ = render_();
    if (!content_.stream) {
      // The length was promised at construction, so a longer render is cut and a shorter one
      // padded with zeros.
      content_.samples.resize(sampleCount_, 0);
      content_.samples.shrink_to_fit();
    }
    // Cleared last: if the render throws, render_ stays set and the next read tries again.
    render_ = nullptr;
  }
  return content_;
}

const AudioClip::Samples& AudioClip::samples() const { return content().samples; }

const ClipStream* AudioClip::stream() const { return content().stream.get(); }

void AudioClip::read(std::size_t first, std::span<float> out) const {
  const Content& c = content();
  const std::size_t count = c.stream ? std::min(sampleCount_, c.stream->sampleCount()) : c.samples.size();
  // With 100 samples, first = 90 and room for 20, have is 10 and the other 10 become zeros.
  // Testing first < count keeps the unsigned subtraction from wrapping.
  const std::size_t have = first < count ? std::min(out.size(), count - first) : 0;
  if (c.stream) {
    if (!readMemory_) readMemory_ = c.stream->memory();
    if (have > 0) c.stream->render(first, out.first(have), *readMemory_);
  } else {
    for (std::size_t i = 0; i < have; ++i) out[i] = static_cast<float>(c.samples[first + i]) * kFromInt16;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(have), out.end(), 0.f);
}

}  // namespace platform
