// SPDX-License-Identifier: MIT
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/Log.h"

namespace platform {

// Holds a polygon's outline as local points and hands it out shifted by the collider's offset. A
// new outline is taken whole or refused whole, and the starting one is a unit square centred on
// the origin.
PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

// Delegating first means a refused span leaves the unit square in place, not an empty outline.
PolygonCollider2D::PolygonCollider2D(std::span<const Vec2> points) : PolygonCollider2D() { setPoints(points); }

bool PolygonCollider2D::setPoints(std::span<const Vec2> points) {
  const auto n = static_cast<int>(points.size());
  if (n < kMinPoints || n > kMaxPoints) {
    Log::error("PolygonCollider2D: {} points given, a polygon takes {} to {}; outline kept", n, kMinPoints, kMaxPoints);
    return false;
  }
  points_.assign(points.begin(), points.end());
  shapeChanged();
  return true;
}

Collider2D::Outline PolygonCollider2D::localOutline() const {
  Outline o;
  o.count = static_cast<int>(points_.size());
  for (int i = 0; i < o.count; ++i)
    o.points[static_cast<std::size_t>(i)] = points_[static_cast<std::size_t>(i)] + offset();
  return o;
}

}  // namespace platform
