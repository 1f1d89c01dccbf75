// SPDX-License-Identifier: MIT
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

// Turns local values into world values and back along the parent chain, and keeps that chain's
// links. Reads fill a cache of world values, parent first; a write drops it for the transform and
// its known descendants, so the next read computes again. World setters convert through the
// parent's inverse and store only local values. Re-parenting uses all of this: it reads the world
// values, relinks, then sets them again under the new parent.
Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    p = t->localPosition_ + t->localRotation_.rotate(Vec3::scale(t->localScale_, p));
  }
  return p;
}

void Transform::forgetWorld() {
  worldKnown_ = false;
  for (Transform* c : children_) {
    if (c->worldKnown_) c->forgetWorld();
  }
}

void Transform::computeWorld() const {
  // The parent first, so that a transform with known values always has a known parent.
  if (parent_ != nullptr && !parent_->worldKnown_) parent_->computeWorld();
  // The same operations, in the same order, as walking the chain each time.
  worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
  // The parent's kept rotation and scale are valid here: the first line of this method filled them
  // if they were stale.
  worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
  worldScale_ = parent_ ? Vec3::scale(parent_->worldScale_, localScale_) : localScale_;
  worldKnown_ = true;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undoes the outermost parent first, then this transform: offset, rotation, scale. With an
  // unrotated root at x = 10 and scale 2, world x = 14 gives (14 - 10) / 2 = 2.
  const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.inverse().rotate(inParent - localPosition_);
  // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  changed();
}

void Transform::setRotation(Quat world) {
  localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
  changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->isChildOf(*this)) return;  // would make a cycle
  // Read before the links change, since these values come from the old parent chain; the same
  // holds for the activity below.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  changed();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    // A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5.
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    forgetWorld();
  }
  owner_->scene().onHierarchyActivityMaybeChanged(*owner_, wasActive);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // For "a/b" the name is "a" and the rest "b". The first child with a matching name is taken
    // and never reconsidered; an empty path returns this transform.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->owner_->name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// The walk starts at this transform itself, so a transform counts as its own child.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace platform
