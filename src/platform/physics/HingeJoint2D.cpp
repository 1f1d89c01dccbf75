// SPDX-License-Identifier: MIT
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

// Keeps a hinge's settings and passes them to a Box2D joint that the PhysicsSystem makes and
// destroys. Changing an anchor or the connected body destroys the joint, and the next sync makes
// it from the stored values. Motor and limit changes go straight to the live joint, so its
// reference angle is kept.
HingeJoint2D::~HingeJoint2D() {
  if (system_) system_->remove(*this);
}

void HingeJoint2D::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(*this);
}

void HingeJoint2D::OnDisable() {
  if (system_) system_->remove(*this);
}

void HingeJoint2D::rebuild() {
  if (system_) system_->destroyJoint(*this);
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Remembered apart from the reference, so that a connected body that has gone prevents the joint
  // instead of pinning this body to the world.
  hasConnection_ = body != nullptr;
  rebuild();
}

void HingeJoint2D::setAnchor(Vec2 local) {
  anchor_ = local;
  rebuild();
}

void HingeJoint2D::setConnectedAnchor(Vec2 p) {
  connectedAnchor_ = p;
  // Left on, createJoint would overwrite the given point with one derived from anchor_.
  autoConnect_ = false;
  rebuild();
}

void HingeJoint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConnect_ = on;
  rebuild();
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applyMotorAndLimits();
}

void HingeJoint2D::setMotor(float speedDegreesPerSecond, float maxTorque) {
  motorSpeed_ = speedDegreesPerSecond;
  maxMotorTorque_ = maxTorque;
  applyMotorAndLimits();
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  applyMotorAndLimits();
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
  // Box2D requires lower <= upper, so (30, -10) is stored as -10 and 30.
  lowerAngle_ = std::min(lowerDegrees, upperDegrees);
  upperAngle_ = std::max(lowerDegrees, upperDegrees);
  applyMotorAndLimits();
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0.f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.f; }

void HingeJoint2D::applyMotorAndLimits() {
  // Without a joint the values wait in the fields; createJoint calls this once it has made one.
  if (!joint_) return;
  joint_->EnableMotor(useMotor_);
  joint_->SetMotorSpeed(motorSpeed_ * kDegToRad);
  joint_->SetMaxMotorTorque(maxMotorTorque_);
  joint_->EnableLimit(useLimits_);
  joint_->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
}

}  // namespace platform
