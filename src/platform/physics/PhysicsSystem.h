// SPDX-License-Identifier: MIT
// The 2D physics world (Box2D) as an engine system: engine.addSystem<PhysicsSystem>(),
// before the objects that use physics are built. One exists at a time.
//
// Each fixed step (after every FixedUpdate):
//   1. sync: transforms moved by game code carry their bodies and colliders along;
//      colliders without a rigid body follow their transforms; shapes follow scale changes;
//   2. the Box2D step (8 velocity and 3 position iterations);
//   3. dynamic and moving kinematic bodies write their pose back to their transforms;
//   4. the overlapping trigger pairs are recomputed and OnTriggerExit2D / OnTriggerEnter2D
//      are called (order in TriggerTracker.h). Callbacks may create, move, deactivate and
//      destroy objects freely: they run after the world has finished the step, and changes
//      to the world wait for the next sync.
// With timeScale 0 the engine runs no fixed step, so nothing moves and no callback comes.
//
// Triggers without a rigid body (a crowd's hit areas, moved by their transforms) are kept
// out of Box2D's broad phase, where every move would search for contacts that triggers
// never make; they live in a tree of their own that only the queries search. So are the
// triggers of a rigid body whose colliders are all triggers (the player's projectiles): their
// fixtures sit on a disabled twin of the body (its shape holder), which Box2D never steps,
// while the body itself, without fixtures, is stepped with the mass data Box2D computes from
// the twin's fixtures, so it moves exactly as it would with them. The system keeps their
// boxes as Box2D would (swept over the step) and the queries look through them in a list.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerTracker.h"

class b2Body;
class b2World;

namespace platform {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

class PhysicsSystem final : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vec2 kDefaultGravity{0.f, -9.81f};

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of the running engine, or nullptr.
  static PhysicsSystem* current();

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  // Brings the world up to date with transforms and component changes. The fixed step and
  // every query call it; it costs almost nothing when nothing has changed.
  void syncTransforms();

  void fixedStep(float dt) override;

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t overlapCount() const { return triggers_.pairCount(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class HingeJoint2D;
  friend class Physics2D;

  void add(Collider2D& c);
  void remove(Collider2D& c);
  void add(Rigidbody2D& rb);
  void remove(Rigidbody2D& rb);
  void add(HingeJoint2D& j);
  void remove(HingeJoint2D& j);
  void markDirty() { dirty_ = true; }

  void createBody(Rigidbody2D& rb);
  void syncBody(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);
  // Sets the body a collider rides on, keeping the body's count of solid riders.
  static void ride(Collider2D& c, Rigidbody2D* rb);
  // Whether the collider's fixture belongs on its body's shape holder.
  static bool belongsOnHolder(const Collider2D& c) {
    return c.body_ != nullptr && c.isTrigger_ && c.body_->solidRiders_ == 0;
  }
  b2Body& holderOf(Rigidbody2D& rb);
  static void mirrorMass(Rigidbody2D& rb);
  // A held collider's box: where it stands now, or swept over the step just taken.
  static void placeHeldBox(Collider2D& c, bool swept);
  void attach(Collider2D& c);
  void syncCollider(Collider2D& c);
  void rebuildFixture(Collider2D& c, b2Body& body, const Collider2D::Outline& shape);
  void destroyFixture(Collider2D& c);
  void destroyProxy(Collider2D& c);
  void createProxy(Collider2D& c);
  void createJoint(HingeJoint2D& j);
  void destroyJoint(HingeJoint2D& j);
  void writeBack(Rigidbody2D& rb);
  static bool belongsInTree(const Collider2D& c) { return c.body_ == nullptr && c.isTrigger_; }
  void enterTree(Collider2D& c);
  void moveInTree(Collider2D& c);
  void leaveTree(Collider2D& c);
  static void computeBox(const Collider2D& c, b2AABB& box);

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // the world's anchor for joints without a connected body
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<HingeJoint2D*> joints_;
  std::vector<Collider2D*> pendingAttach_;
  b2DynamicTree triggerTree_;      // user data: the fixture
  std::vector<Collider2D*> held_;  // colliders whose fixture is on a shape holder
  TriggerTracker triggers_;
  // Scratch space of the queries, kept to avoid allocating per call.
  struct Ranked {
    float key;
    std::uint64_t order;
    Collider2D* collider;
  };
  std::vector<Ranked> ranked_;
  std::vector<RaycastHit2D> hits_;
  bool dirty_ = true;
  std::uint64_t syncedChanges_ = 0;
};

}  // namespace platform
