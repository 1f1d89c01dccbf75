// SPDX-License-Identifier: MIT
#include "platform/physics/CircleCollider2D.h"

namespace platform {

// Changing the radius only marks the shape dirty; localOutline hands out the unscaled circle when
// the fixture is next checked.
void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

Collider2D::Outline CircleCollider2D::localOutline() const {
  Outline o;
  o.circle = true;
  o.center = offset();
  o.radius = radius_;
  return o;
}

}  // namespace platform
