// SPDX-License-Identifier: MIT
#include "platform/path/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Points closer than this count as one.
constexpr float kSamePoint = 1e-5f;

// A point of the centripetal Catmull-Rom segment from p1 to p2 at u in 0..1 (Barry and
// Goldman's pyramid; knot spacing is the square root of the chord length).
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
  // Chord length 4 gives a knot step of 2. The floor keeps t1 - t0 above zero when p0 equals p1,
  // which would otherwise divide by zero in blend.
  const auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt(Vec2::distance(a, b)), kSamePoint); };
  const float t0 = 0.f;
  const float t1 = t0 + knot(p0, p1);
  const float t2 = t1 + knot(p1, p2);
  const float t3 = t2 + knot(p2, p3);
  // Only the middle span is used: u = 0 lands on p1 and u = 1 on p2, while p0 and p3 just shape
  // the tangents.
  const float t = t1 + (t2 - t1) * u;
  const auto blend = [t](Vec2 a, Vec2 b, float ta, float tb) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  const Vec2 a1 = blend(p0, p1, t0, t1);
  const Vec2 a2 = blend(p1, p2, t1, t2);
  const Vec2 a3 = blend(p2, p3, t2, t3);
  const Vec2 b1 = blend(a1, a2, t0, t2);
  const Vec2 b2 = blend(a2, a3, t1, t3);
  return blend(b1, b2, t1, t2);
}

}  // namespace

void PathCurve::build(std::span<const Vec2> points, bool smooth, std::optional<Vec2> before,
                      std::optional<Vec2> after) {
  samples_.clear();
  lengths_.clear();
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (const Vec2 q : points) {
    // Compares with the last point kept, so the first of a run of near-equal points survives.
    if (p.empty() || Vec2::distance(p.back(), q) > kSamePoint) p.push_back(q);
  }
  if (p.empty()) return;

  // A single remaining point has no segment to curve; it becomes one sample and a line of length
  // 0.
  if (!smooth || p.size() < 2) {
    samples_ = p;
  } else {
    const std::size_t n = p.size();
    // Mirrors the second point through the first: (0, 0) followed by (2, 1) gives (-2, -1).
    const Vec2 first = before.value_or(p[0] * 2.f - p[1]);
    const Vec2 last = after.value_or(p[n - 1] * 2.f - p[n - 2]);
    // Three points make two segments, so 2 * 24 + 1 = 49 samples.
    samples_.reserve((n - 1) * kSamplesPerSegment + 1);
    samples_.push_back(p[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vec2 p0 = i == 0 ? first : p[i - 1];
      const Vec2 p3 = i + 2 < n ? p[i + 2] : last;
      // Stops at 23 of 24, because the segment's end is pushed uncomputed below and so carries no
      // rounding error.
      for (int k = 1; k < kSamplesPerSegment; ++k) {
        samples_.push_back(catmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(k) / kSamplesPerSegment));
      }
      samples_.push_back(p[i + 1]);  // each waypoint exactly
    }
  }

  lengths_.reserve(samples_.size());
  float total = 0.f;
  // Keeps lengths_ parallel to samples_ and never decreasing, which the binary search in chordAt()
  // relies on.
  lengths_.push_back(0.f);
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    total += Vec2::distance(samples_[i - 1], samples_[i]);
    lengths_.push_back(total);
  }
}

std::size_t PathCurve::chordAt(float distance) const {
  // The chord [i, i + 1] whose start is the last sample at or before `distance`.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - lengths_.begin() - 1, 0));
  // With lengths {0, 3, 7}, distance 7 finds index 2 and is pulled back to chord 1. Callers must
  // ensure two samples, or the unsigned subtraction wraps.
  return std::min(i, samples_.size() - 2);
}

Vec2 PathCurve::positionAt(float distance) const {
  if (samples_.empty()) return {};
  if (samples_.size() == 1 || distance <= 0.f) return samples_.front();
  if (distance >= length()) return samples_.back();
  const std::size_t i = chordAt(distance);
  const float chord = lengths_[i + 1] - lengths_[i];
  // With the same lengths, distance 5 lies on chord 1 at (5 - 3) / 4 = 0.5.
  const float share = chord > 0.f ? (distance - lengths_[i]) / chord : 0.f;
  return Vec2::lerp(samples_[i], samples_[i + 1], share);
}

Vec2 PathCurve::directionAt(float distance) const {
  if (samples_.size() < 2) return {1.f, 0.f};
  const std::size_t i = chordAt(std::clamp(distance, 0.f, length()));
  const Vec2 d = (samples_[i + 1] - samples_[i]).normalized();
  return d == Vec2{} ? Vec2{1.f, 0.f} : d;
}

}  // namespace platform
