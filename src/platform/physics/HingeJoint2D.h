// SPDX-License-Identifier: MIT
// Pins the Rigidbody2D on this object to another body (or to the world) at one point, about
// which both may turn. Optional motor (speed in degrees per second, torque limit) and angle
// limits (degrees). Angles are this body's turn relative to the connected one since the
// joint was made, counterclockwise positive.
//
// The joint exists while this component is enabled on an active object and both bodies
// exist; it is rebuilt when an anchor or the connected body changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class b2RevoluteJoint;

namespace platform {

class PhysicsSystem;
class Rigidbody2D;

class HingeJoint2D final : public Component {
 public:
  ~HingeJoint2D() override;

  // nullptr pins the body to the world.
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  // The pin in this object's local units.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);
  // The pin on the connected body (its local units) or in the world when there is none.
  // While autoConfigureConnectedAnchor is set it is taken from `anchor` when the joint is made.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 p);
  bool autoConfigureConnectedAnchor() const { return autoConnect_; }
  void setAutoConfigureConnectedAnchor(bool on);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  void setMotor(float speedDegreesPerSecond, float maxTorque);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  void setLimits(float lowerDegrees, float upperDegrees);

  // 0 while the joint does not exist.
  float jointAngle() const;
  float jointSpeed() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  void applyMotorAndLimits();
  void rebuild();

  Ref<Rigidbody2D> connected_;
  bool hasConnection_ = false;  // a connected body was given (it may since have gone)
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConnect_ = true;
  bool useMotor_ = false;
  float motorSpeed_ = 0.f;  // degrees per second
  float maxMotorTorque_ = 0.f;
  bool useLimits_ = false;
  float lowerAngle_ = 0.f;  // degrees
  float upperAngle_ = 0.f;

  PhysicsSystem* system_ = nullptr;
  int slot_ = -1;
  b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace platform
