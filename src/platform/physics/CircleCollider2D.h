// SPDX-License-Identifier: MIT
// A circle collider: `radius` in the object's local units around the offset. The radius
// grows with the larger of the object's x and y scales.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D final : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  Outline localOutline() const override;

 private:
  float radius_;
};

}  // namespace platform
