// SPDX-License-Identifier: MIT
// Position, rotation and scale of a GameObject, local to its parent, and the parent/child
// links. World values are derived from the parent chain on demand and kept until the
// transform or one of its parents changes: a transform whose world values are known has
// parents whose values are known too, so a change marks its subtree stale and stops at
// the first stale transform. The kept values are those the parent chain gives, exactly.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q;
    changed();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }
  float localEulerZ() const { return localRotation_.zAngle(); }
  void setLocalEulerZ(float degrees) { setLocalRotation(Quat::fromZ(degrees)); }

  Vec3 position() const {
    if (!worldKnown_) computeWorld();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  Quat rotation() const {
    if (!worldKnown_) computeWorld();
    return worldRotation_;
  }
  void setRotation(Quat world);
  float eulerZ() const { return rotation().zAngle(); }
  void setEulerZ(float degrees) { setRotation(Quat::fromZ(degrees)); }
  // The product of the scales up the parent chain (exact without rotated, non-uniform parents).
  Vec3 lossyScale() const {
    if (!worldKnown_) computeWorld();
    return worldScale_;
  }
  void translate(Vec3 delta) { setPosition(position() + delta); }

  // World point of a local point and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // The object's right (+x) direction in the world.
  Vec3 right() const { return rotation().rotate({1.f, 0.f, 0.f}); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  // Finds a descendant by a "/"-separated path of names, or nullptr.
  Transform* Find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;

  // Grows by one at every change of any transform's local values or parent. Systems that
  // mirror transforms (physics) compare it to skip their sync when nothing moved.
  static std::uint64_t changeCount() { return changeCount_; }

 private:
  friend class Scene;
  void changed() {
    ++changeCount_;
    if (worldKnown_) forgetWorld();
  }
  // Marks this transform and every descendant whose world values are known as stale.
  void forgetWorld();
  void computeWorld() const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1.f, 1.f, 1.f};
  // The world values, valid while worldKnown_.
  mutable bool worldKnown_ = false;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1.f, 1.f, 1.f};
  static inline std::uint64_t changeCount_ = 0;
};

}  // namespace platform
