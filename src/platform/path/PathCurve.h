// SPDX-License-Identifier: MIT
// A flight line through a list of points, parametrised by distance along it so that a
// follower moving a fixed distance per second moves at a fixed speed. Straight lines join
// the points directly; smooth lines are a centripetal Catmull-Rom curve through every point
// (no loops or cusps with uneven spacing), sampled densely into chords. Both pass through
// every point exactly and end exactly on the last one. World units.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class PathCurve {
 public:
  // Chords per curved segment.
  static constexpr int kSamplesPerSegment = 24;

  // Builds the line through `points` (consecutive duplicates are dropped). For a smooth
  // line, `before` and `after` are the neighbours beyond the ends that shape the end
  // tangents (a closed loop passes its wrap-around points); when absent the ends are
  // extrapolated straight. Allocates; call when a flight starts, not per frame.
  void build(std::span<const Vec2> points, bool smooth, std::optional<Vec2> before = std::nullopt,
             std::optional<Vec2> after = std::nullopt);

  bool empty() const { return samples_.empty(); }
  float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
  // The point `distance` along the line, clamped to its ends.
  Vec2 positionAt(float distance) const;
  // The unit direction of travel there ((1, 0) on an empty or zero-length line).
  Vec2 directionAt(float distance) const;

 private:
  std::size_t chordAt(float distance) const;

  std::vector<Vec2> samples_;
  std::vector<float> lengths_;  // distance from the start to each sample
};

}  // namespace platform
