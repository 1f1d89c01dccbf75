// SPDX-License-Identifier: MIT
// A rectangle collider: `size` (width, height) in the object's local units, centred on the
// offset, turned and scaled with its object.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D final : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1.f, 1.f}) : size_(size) {}

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

 protected:
  Outline localOutline() const override;

 private:
  Vec2 size_;
};

}  // namespace platform
