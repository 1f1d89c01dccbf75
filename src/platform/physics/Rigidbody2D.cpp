// SPDX-License-Identifier: MIT
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {
// Keeps a body's settings in its own fields and forwards them to the Box2D body while one exists.
// Without a body, velocities, forces and impulses are stored, and applyPending later hands over
// the forces and impulses. Changes that upset the mass data set massDirty_ and mark the system
// dirty; until that flag clears, new impulses are stored too. Callers see degrees, Box2D works in
// radians.
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->remove(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(*this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->remove(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  switch (type) {
    case RigidbodyType2D::Dynamic:
      body_->SetType(b2_dynamicBody);
      break;
    case RigidbodyType2D::Kinematic:
      body_->SetType(b2_kinematicBody);
      break;
    case RigidbodyType2D::Static:
      // Box2D also zeroes the velocities of a body turned static, so a later switch to dynamic
      // starts from rest.
      body_->SetType(b2_staticBody);
      break;
  }
  PhysicsSystem::mirrorMass(*this);  // Box2D recomputed the mass data without the held shapes
  massDirty_ = true;
  system_->markDirty();
}

void Rigidbody2D::setMass(float kg) {
  // The negated comparison refuses NaN along with zero and negative masses.
  if (!(kg > 0.f)) {
    Log::error("Rigidbody2D on \"{}\": mass {} refused, it must be above 0", gameObject().name(), kg);
    return;
  }
  mass_ = kg;
  massDirty_ = true;
  if (system_) system_->markDirty();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);  // resets Box2D's mass data
  PhysicsSystem::mirrorMass(*this);
  massDirty_ = true;
  system_->markDirty();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_) {
    body_->SetLinearVelocity(toB2(v));
  } else {
    velocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_) {
    // 180 degrees per second goes in as about 3.14 radians per second.
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  } else {
    angularVelocity_ = degreesPerSecond;
  }
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().eulerZ(); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // An impulse changes the velocity at once, so it waits for the body's mass to be final.
  if (mode == ForceMode2D::Force) {
    // A force need not wait for the mass: Box2D sums forces and divides by the mass only during
    // the step.
    if (body_) {
      body_->ApplyForceToCenter(toB2(force), true);
    } else {
      pendingForce_ += force;
    }
  } else if (body_ && !massDirty_) {
    body_->ApplyLinearImpulseToCenter(toB2(force), true);
  } else {
    // Right after setMass(2) on a body of mass 1, Box2D still holds 1, so an impulse of 4 sent now
    // would add 4 units per second instead of 2.
    pendingImpulse_ += force;
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (mode == ForceMode2D::Force) {
    if (body_) {
      body_->ApplyTorque(torque, true);
    } else {
      pendingTorque_ += torque;
    }
  } else if (body_ && !massDirty_) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    pendingAngularImpulse_ += torque;
  }
}

// Without a body the answer is false, the same as for an awake one.
bool Rigidbody2D::IsSleeping() const { return body_ != nullptr && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// Needs an existing body, with its final mass if impulses are pending. The zero checks matter
// because each call wakes the body, even for a zero force.
void Rigidbody2D::applyPending() {
  if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(toB2(pendingForce_), true);
  if (pendingImpulse_ != Vec2{}) body_->ApplyLinearImpulseToCenter(toB2(pendingImpulse_), true);
  if (pendingTorque_ != 0.f) body_->ApplyTorque(pendingTorque_, true);
  if (pendingAngularImpulse_ != 0.f) body_->ApplyAngularImpulse(pendingAngularImpulse_, true);
  // Cleared so that a second call does not apply the same push twice.
  pendingForce_ = pendingImpulse_ = {};
  pendingTorque_ = pendingAngularImpulse_ = 0.f;
}

}  // namespace platform
