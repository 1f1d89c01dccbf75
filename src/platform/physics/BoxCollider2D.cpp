// SPDX-License-Identifier: MIT
#include "platform/physics/BoxCollider2D.h"

namespace platform {

// Describes a box as four corners around the collider's offset, counter-clockwise from the lower
// left for positive sizes, and calls shapeChanged() after each resize.
void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

Collider2D::Outline BoxCollider2D::localOutline() const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 c = offset();
  Outline o;
  o.points = {Vec2{c.x - h.x, c.y - h.y}, Vec2{c.x + h.x, c.y - h.y}, Vec2{c.x + h.x, c.y + h.y},
              Vec2{c.x - h.x, c.y + h.y}};
  o.count = 4;
  return o;
}

}  // namespace platform
