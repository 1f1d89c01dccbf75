// SPDX-License-Identifier: MIT
// The base of the 2D colliders (CircleCollider2D, BoxCollider2D, PolygonCollider2D): a shape
// on its object, solid or a trigger.
//
// A collider takes part in physics (trigger callbacks and queries) while it is enabled, its
// object is active and its object is not pending destruction. It rides on the nearest
// enabled Rigidbody2D on its object or a parent; without one, its object's transform places
// it, and it may be moved by the transform freely. The offset and the shape are in the
// object's local units; the transform's scale (and for a collider on a child of the body,
// the child's local placement) applies to the shape.
//
// Trigger callbacks: when a pair of colliders of which at least one is a trigger starts or
// stops overlapping, every component of both objects gets OnTriggerEnter2D /
// OnTriggerExit2D with the other side's collider; see PhysicsSystem.h for the order.
// Deactivating, disabling or destroying a collider drops its overlaps without leave events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
struct b2AABB;
struct b2Transform;

namespace platform {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  static constexpr int kMaxPoints = 8;  // Box2D's limit for a convex polygon

  // A shape as a circle or a convex polygon (any winding).
  struct Outline {
    bool circle = false;
    Vec2 center{};
    float radius = 0.f;
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;
    bool operator==(const Outline&) const = default;
  };

  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // Shift of the shape from the object's origin, in local units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The object's tag and layer (0..31), as the other side of a contact sees them.
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  int layer() const;
  // The body this collider moves with, or nullptr when its transform places it.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // Whether a world point lies inside the shape as the physics world holds it now.
  bool OverlapPoint(Vec2 point) const;
  // Order of creation among all colliders; queries and callbacks break ties with it.
  std::uint64_t creationOrder() const { return serial_; }
  // True while the collider takes part in physics: registered and its object not on its way out.
  bool inWorld() const;
  // The collider that owns a Box2D fixture of this module's world.
  static Collider2D* fromFixture(b2Fixture* fixture);
  // For the physics module's queries: the shape's Box2D fixture (null while it has no
  // area), where the shape stands in the world (its rigid body's pose, or its own proxy
  // body's; a held fixture's own body is not it), and whether a held collider's box,
  // widened by `margin`, overlaps `box`.
  b2Fixture* fixture() const { return fixture_; }
  const b2Transform& placement() const;
  bool heldBoxOverlaps(const b2AABB& box, float margin) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D();
  // The shape, offset included, in the object's local frame before scale.
  virtual Outline localOutline() const = 0;
  // Subclasses call this when their shape values change.
  void shapeChanged();

 private:
  friend class PhysicsSystem;
  friend class TriggerTracker;
  friend class Physics2D;

  std::uint64_t serial_;
  bool isTrigger_ = false;
  Vec2 offset_{};

  // Owned by the PhysicsSystem while registered.
  PhysicsSystem* system_ = nullptr;
  int slot_ = -1;                 // index in the system's collider list, -1 when out
  std::uint32_t generation_ = 0;  // grows each time the collider leaves the world
  Rigidbody2D* body_ = nullptr;   // the rigid body it rides on
  b2Body* proxy_ = nullptr;       // its own transform-driven body when there is none
  b2Fixture* fixture_ = nullptr;  // null while the shape has no area
  Outline built_{};               // the fixture's shape, in its body's frame
  bool builtTrigger_ = false;
  // The scale its built shape was last checked against, while it has no rigid body.
  Vec2 checkedScale_{};
  bool checkedScaleKnown_ = false;
  bool needsAttach_ = false;
  bool shapeDirty_ = true;
  Vec2 proxyPosition_{};
  Quat proxyRotation_{};
  // A trigger without a rigid body lives in the system's trigger tree, not in Box2D's
  // broad phase: its proxy body is disabled. -1 when it is not in the tree.
  int treeProxy_ = -1;
  // A trigger on a rigid body whose colliders are all triggers has its fixture on the body's
  // shape holder (see PhysicsSystem.h); its index in the system's list of those, else -1.
  int heldSlot_ = -1;
  Vec2 boxLower_{};  // its shape's box in the world, while in the tree or held
  Vec2 boxUpper_{};

  // The Box2D body that places the shape (colliders of one body share it).
  const b2Body* placingBody() const;
};

}  // namespace platform
