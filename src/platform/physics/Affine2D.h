// SPDX-License-Identifier: MIT
// A 2D affine map (linear part and translation). The physics module uses it to carry a
// collider's local outline into the frame of the body it rides on: Box2D bodies have a
// position and an angle but no scale, so scale and child offsets are baked into the shape.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

struct Affine2D {
  // Columns of the linear part: the images of the x and y unit vectors.
  Vec2 ex{1.f, 0.f};
  Vec2 ey{0.f, 1.f};
  Vec2 t{};

  Vec2 apply(Vec2 p) const { return {ex.x * p.x + ey.x * p.y + t.x, ex.y * p.x + ey.y * p.y + t.y}; }
  // this ∘ inner: first `inner`, then this.
  Affine2D operator*(const Affine2D& inner) const {
    return {applyLinear(inner.ex), applyLinear(inner.ey), apply(inner.t)};
  }
  Vec2 applyLinear(Vec2 v) const { return {ex.x * v.x + ey.x * v.y, ex.y * v.x + ey.y * v.y}; }
  // How much a radius grows: the longer of the two column lengths.
  float radiusScale() const { return std::max(ex.length(), ey.length()); }

  static Affine2D scale(Vec2 s) { return {{s.x, 0.f}, {0.f, s.y}, {}}; }
  // A transform's own local position, rotation (about z) and scale, in its parent's frame.
  static Affine2D local(const Transform& tr) {
    const Vec3 s = tr.localScale();
    const Quat q = tr.localRotation();
    return {q.rotate({s.x, 0.f, 0.f}).xy(), q.rotate({0.f, s.y, 0.f}).xy(), tr.localPosition().xy()};
  }
};

}  // namespace platform
