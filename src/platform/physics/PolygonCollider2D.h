// SPDX-License-Identifier: MIT
// A convex polygon collider: 3 to 8 points in the object's local units (shifted by the
// offset), in either winding. A concave outline is taken as its convex hull.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr int kMinPoints = 3;

  // A unit square until points are given.
  PolygonCollider2D();
  explicit PolygonCollider2D(std::span<const Vec2> points);

  const std::vector<Vec2>& points() const { return points_; }
  // Fewer than 3 or more than 8 points is refused with an error; the old outline stays.
  bool setPoints(std::span<const Vec2> points);

 protected:
  Outline localOutline() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace platform
