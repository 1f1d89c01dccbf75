// SPDX-License-Identifier: MIT
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {
// Connects a collider to the current PhysicsSystem: enabling registers it, disabling or destroying
// takes it out. Shape setters only store values and mark them dirty, and the system rebuilds the
// fixture at its next sync. OverlapPoint forces that sync before it reads the fixture.
std::uint64_t gNextSerial = 1;
}  // namespace

Collider2D::Collider2D() : serial_(gNextSerial++) {}

Collider2D::~Collider2D() {
  if (system_) system_->remove(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(*this);
}

void Collider2D::OnDisable() {
  if (system_) system_->remove(*this);
}

void Collider2D::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  // The body counts its solid colliders, so becoming a trigger takes one off and becoming solid
  // adds one. The early return above keeps a repeated value from being counted twice.
  if (body_ != nullptr) body_->solidRiders_ += on ? -1 : 1;
  isTrigger_ = on;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  shapeDirty_ = true;
  if (system_) system_->markDirty();
}

const std::string& Collider2D::tag() const { return gameObject().tag(); }
bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }
int Collider2D::layer() const { return gameObject().layer(); }

bool Collider2D::inWorld() const { return slot_ >= 0 && !gameObject().destroyPending(); }

Collider2D* Collider2D::fromFixture(b2Fixture* fixture) {
  if (fixture == nullptr) return nullptr;
  // Box2D keeps a fixture's user data as an integer.
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!system_) return false;
  // The sync may make, replace or destroy the fixture, so fixture_ is read only after it.
  system_->syncTransforms();
  return fixture_ != nullptr && inWorld() && fixture_->GetShape()->TestPoint(placement(), {point.x, point.y});
}

const b2Body* Collider2D::placingBody() const { return body_ != nullptr ? body_->body_ : proxy_; }

const b2Transform& Collider2D::placement() const { return placingBody()->GetTransform(); }

bool Collider2D::heldBoxOverlaps(const b2AABB& box, float margin) const {
  // Touching edges count as overlap: with a margin of 0.5, a held box ending at x = 1 still meets
  // one starting at 1.5.
  return boxLower_.x - margin <= box.upperBound.x && box.lowerBound.x <= boxUpper_.x + margin &&
         boxLower_.y - margin <= box.upperBound.y && box.lowerBound.y <= boxUpper_.y + margin;
}

}  // namespace platform
