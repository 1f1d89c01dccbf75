// SPDX-License-Identifier: MIT
// A rigid body: the colliders on its object and its children ride on it.
//
// Dynamic bodies move under gravity, forces and contacts, and drive their object's
// transform after each physics step. Kinematic bodies move by the velocity given to them and
// are not pushed. Static bodies stay where their transform puts them. Whatever the type, a
// transform moved by game code carries its body along (a teleport) at the next sync.
//
// Units: positions in world units, velocity in units per second, angles in degrees and
// angularVelocity in degrees per second (counterclockwise positive), mass in kilograms,
// forces in kg·units/s², torque in kg·units²/s².
// Values set while the body does not exist (before its object first becomes active) are
// kept and applied when it is made.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied through the next physics step only (Δv = F / m × step).
// Impulse: changes the velocity at once (Δv = J / m).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
 public:
  explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic) : type_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  // The whole body's mass, however many colliders it has (must be > 0; default 1).
  float mass() const { return mass_; }
  void setMass(float kg);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Linear and angular damping per second.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // The body's world position and angle (degrees) as the physics world holds them.
  Vec2 position() const;
  float rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class HingeJoint2D;
  friend class Collider2D;

  void applyPending();

  RigidbodyType2D type_;
  float mass_ = 1.f;
  float gravityScale_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  // Kept until the body exists.
  Vec2 velocity_{};
  float angularVelocity_ = 0.f;  // degrees per second
  Vec2 pendingForce_{};
  Vec2 pendingImpulse_{};
  float pendingTorque_ = 0.f;
  float pendingAngularImpulse_ = 0.f;

  // Owned by the PhysicsSystem while registered.
  PhysicsSystem* system_ = nullptr;
  int slot_ = -1;
  b2Body* body_ = nullptr;
  // While every collider riding the body is a trigger, their fixtures live on this disabled
  // twin instead, out of Box2D's broad phase (see PhysicsSystem.h); made when first needed.
  b2Body* shapeHolder_ = nullptr;
  int solidRiders_ = 0;      // colliders riding the body that are not triggers
  bool teleported_ = false;  // game code moved it at this sync
  Vec2 stepCenter_{};        // its centre of mass and angle (radians) before the step
  float stepAngle_ = 0.f;
  bool massDirty_ = true;
  // The pose the body and the transform last agreed on, to tell who moved.
  Vec2 syncedPosition_{};
  Quat syncedRotation_{};
  Vec2 bodyPosition_{};
  float bodyAngle_ = 0.f;  // radians
};

}  // namespace platform
