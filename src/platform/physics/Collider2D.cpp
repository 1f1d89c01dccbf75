// SPDX-License-Identifier: MIT
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {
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
  system_->syncTransforms();
  return fixture_ != nullptr && inWorld() && fixture_->TestPoint({point.x, point.y});
}

}  // namespace platform
