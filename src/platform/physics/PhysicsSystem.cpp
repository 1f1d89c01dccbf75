// SPDX-License-Identifier: MIT
#include "platform/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Affine2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

PhysicsSystem* gCurrent = nullptr;

// Shapes thinner than this are left out: Box2D cannot build a polygon without area.
constexpr float kMinPolygonArea = 1e-5f;
constexpr float kMinCircleRadius = 1e-4f;
constexpr float kFixtureDensity = 1.f;  // only the ratio matters: Rigidbody2D sets the mass

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

// Trigger-only bodies never need solving (their overlaps are found by the TriggerTracker);
// solid ones are kinematic so that they block dynamic bodies without being pushed, and never
// sleep so that moving them always reaches sleeping bodies they run into.
b2BodyType proxyType(const Collider2D& c) { return c.isTrigger() ? b2_staticBody : b2_kinematicBody; }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool hasArea(const Collider2D::Outline& o) {
  if (o.circle) return o.radius >= kMinCircleRadius;
  // The largest triangle of the points bounds the hull's area from below, and its corners
  // must lie further apart than Box2D's welding distance.
  const auto far = [](Vec2 a, Vec2 b) { return (a - b).sqrLength() > b2_linearSlop * b2_linearSlop; };
  for (int i = 0; i < o.count; ++i) {
    for (int j = i + 1; j < o.count; ++j) {
      for (int k = j + 1; k < o.count; ++k) {
        const Vec2 a = o.points[static_cast<std::size_t>(i)];
        const Vec2 b = o.points[static_cast<std::size_t>(j)];
        const Vec2 c = o.points[static_cast<std::size_t>(k)];
        if (std::abs(cross(b - a, c - a)) * 0.5f >= kMinPolygonArea && far(a, b) && far(b, c) && far(a, c)) return true;
      }
    }
  }
  return false;
}

Collider2D::Outline mapOutline(const Collider2D::Outline& local, const Affine2D& m) {
  Collider2D::Outline o = local;
  if (o.circle) {
    o.center = m.apply(local.center);
    o.radius = local.radius * m.radiusScale();
  } else {
    for (int i = 0; i < o.count; ++i) {
      auto& p = o.points[static_cast<std::size_t>(i)];
      p = m.apply(p);
    }
  }
  return o;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(toB2(kDefaultGravity))) {
  assert(gCurrent == nullptr && "only one PhysicsSystem at a time");
  gCurrent = this;
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system (persistent objects freed without hooks) must find
  // nothing left to release.
  for (Collider2D* c : colliders_) {
    c->system_ = nullptr;
    c->slot_ = -1;
    c->fixture_ = nullptr;
    c->proxy_ = nullptr;
    c->treeProxy_ = -1;
    c->heldSlot_ = -1;
    c->body_ = nullptr;
    ++c->generation_;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->system_ = nullptr;
    rb->slot_ = -1;
    rb->body_ = nullptr;
    rb->shapeHolder_ = nullptr;
    rb->solidRiders_ = 0;
  }
  for (HingeJoint2D* j : joints_) {
    j->system_ = nullptr;
    j->slot_ = -1;
    j->joint_ = nullptr;
  }
  world_.reset();
  gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return gCurrent; }

Vec2 PhysicsSystem::gravity() const { return fromB2(world_->GetGravity()); }
void PhysicsSystem::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }

// ---------------------------------------------------------------------------------------
// Registration

void PhysicsSystem::add(Collider2D& c) {
  if (c.system_) return;
  c.system_ = this;
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.needsAttach_ = true;
  c.shapeDirty_ = true;
  pendingAttach_.push_back(&c);
  dirty_ = true;
}

void PhysicsSystem::remove(Collider2D& c) {
  if (c.system_ != this) return;
  triggers_.drop(c);
  destroyFixture(c);
  destroyProxy(c);
  ride(c, nullptr);
  if (c.needsAttach_) std::erase(pendingAttach_, &c);
  c.needsAttach_ = false;
  Collider2D* last = colliders_.back();
  colliders_[static_cast<std::size_t>(c.slot_)] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
  c.slot_ = -1;
  c.system_ = nullptr;
  ++c.generation_;
  dirty_ = true;
}

void PhysicsSystem::add(Rigidbody2D& rb) {
  if (rb.system_) return;
  rb.system_ = this;
  rb.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  createBody(rb);
  // Colliders below it ride on it from now on.
  for (Collider2D* c : colliders_) {
    if (!c->needsAttach_ && c->transform().isChildOf(rb.transform())) {
      c->needsAttach_ = true;
      pendingAttach_.push_back(c);
    }
  }
  dirty_ = true;
}

void PhysicsSystem::remove(Rigidbody2D& rb) {
  if (rb.system_ != this) return;
  for (HingeJoint2D* j : joints_) {
    if (j->joint_ && (j->joint_->GetBodyA() == rb.body_ || j->joint_->GetBodyB() == rb.body_)) destroyJoint(*j);
  }
  // Its fixtures go with the body; the colliders look for another body at the next sync.
  for (Collider2D* c : colliders_) {
    if (c->body_ != &rb) continue;
    destroyFixture(*c);
    ride(*c, nullptr);
    if (!c->needsAttach_) {
      c->needsAttach_ = true;
      pendingAttach_.push_back(c);
    }
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  if (rb.shapeHolder_ != nullptr) world_->DestroyBody(rb.shapeHolder_);
  rb.shapeHolder_ = nullptr;
  rb.solidRiders_ = 0;
  Rigidbody2D* last = bodies_.back();
  bodies_[static_cast<std::size_t>(rb.slot_)] = last;
  last->slot_ = rb.slot_;
  bodies_.pop_back();
  rb.slot_ = -1;
  rb.system_ = nullptr;
  dirty_ = true;
}

void PhysicsSystem::add(HingeJoint2D& j) {
  if (j.system_) return;
  j.system_ = this;
  j.slot_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
  dirty_ = true;
}

void PhysicsSystem::remove(HingeJoint2D& j) {
  if (j.system_ != this) return;
  destroyJoint(j);
  HingeJoint2D* last = joints_.back();
  joints_[static_cast<std::size_t>(j.slot_)] = last;
  last->slot_ = j.slot_;
  joints_.pop_back();
  j.slot_ = -1;
  j.system_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Bodies

void PhysicsSystem::createBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const Vec2 p = t.position().xy();
  const Quat q = t.rotation();
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(p);
  def.angle = q.zAngle() * kDegToRad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.gravityScale = rb.gravityScale_;
  rb.body_ = world_->CreateBody(&def);
  // A body made again after a deactivation starts at rest.
  rb.velocity_ = {};
  rb.angularVelocity_ = 0.f;
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = q;
  rb.bodyPosition_ = p;
  rb.bodyAngle_ = def.angle;
  rb.massDirty_ = true;
}

void PhysicsSystem::syncBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const Vec2 p = t.position().xy();
  const Quat q = t.rotation();
  rb.teleported_ = false;
  if (p == rb.syncedPosition_ && q == rb.syncedRotation_) return;
  rb.teleported_ = true;
  // Game code moved the transform: the body follows. An unchanged rotation keeps the body's
  // own angle, which may have run past ±180°.
  const float angle = q == rb.syncedRotation_ ? rb.body_->GetAngle() : q.zAngle() * kDegToRad;
  rb.body_->SetTransform(toB2(p), angle);
  rb.body_->SetAwake(true);
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = q;
  rb.bodyPosition_ = p;
  rb.bodyAngle_ = angle;
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  if (rb.type_ == RigidbodyType2D::Dynamic) {
    // Box2D derives mass from the fixtures' density; keep their distribution (centre and
    // inertia) but scale it to the body's mass. A body whose fixtures are on its shape
    // holder takes the holder's (a dynamic body too, so Box2D computes it the same way).
    b2Body& shapes = rb.shapeHolder_ != nullptr && rb.body_->GetFixtureList() == nullptr ? *rb.shapeHolder_ : *rb.body_;
    shapes.ResetMassData();
    b2MassData md;
    shapes.GetMassData(&md);
    if (md.mass > 0.f) {
      md.I *= rb.mass_ / md.mass;
    } else {
      md.center.SetZero();
      md.I = 0.f;
    }
    md.mass = rb.mass_;
    rb.body_->SetMassData(&md);
  }
  rb.applyPending();
}

void PhysicsSystem::writeBack(Rigidbody2D& rb) {
  if (rb.type_ == RigidbodyType2D::Static || !rb.body_->IsAwake()) return;
  const Vec2 p = fromB2(rb.body_->GetPosition());
  const float a = rb.body_->GetAngle();
  if (p == rb.bodyPosition_ && a == rb.bodyAngle_) return;
  Transform& t = rb.transform();
  if (p != rb.bodyPosition_) t.setPosition({p.x, p.y, t.position().z});
  if (a != rb.bodyAngle_) t.setRotation(Quat::fromZ(a * kRadToDeg));
  rb.bodyPosition_ = p;
  rb.bodyAngle_ = a;
  // Read back what the transform holds, so that only a later change by game code differs.
  rb.syncedPosition_ = t.position().xy();
  rb.syncedRotation_ = t.rotation();
}

// ---------------------------------------------------------------------------------------
// Colliders

void PhysicsSystem::attach(Collider2D& c) {
  c.needsAttach_ = false;
  Rigidbody2D* target = nullptr;
  for (const Transform* t = &c.transform(); t != nullptr && target == nullptr; t = t->parent()) {
    auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
    if (rb != nullptr && rb->body_ != nullptr) target = rb;
  }
  if (target == c.body_ && (target != nullptr || c.proxy_ != nullptr)) return;
  destroyFixture(c);
  if (target) destroyProxy(c);
  ride(c, target);
  c.shapeDirty_ = true;
}

void PhysicsSystem::ride(Collider2D& c, Rigidbody2D* rb) {
  if (c.body_ == rb) return;
  if (c.body_ != nullptr && !c.isTrigger_) --c.body_->solidRiders_;
  c.body_ = rb;
  if (rb != nullptr && !c.isTrigger_) ++rb->solidRiders_;
}

b2Body& PhysicsSystem::holderOf(Rigidbody2D& rb) {
  if (rb.shapeHolder_ == nullptr) {
    // Dynamic, so that Box2D computes mass data from its fixtures; never stepped. It keeps
    // the pose it was made with: the shapes are placed by the body itself (placement()).
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.enabled = false;
    rb.shapeHolder_ = world_->CreateBody(&def);
  }
  return *rb.shapeHolder_;
}

void PhysicsSystem::placeHeldBox(Collider2D& c, bool swept) {
  const b2Shape& shape = *c.fixture_->GetShape();
  const b2Body& body = *c.body_->body_;
  b2AABB box;
  shape.ComputeAABB(&box, body.GetTransform(), 0);
  if (swept) {
    // As Box2D's b2Body::SynchronizeFixtures: the pose at the step's start, from the centre
    // of mass and angle it had then, joined with the pose now.
    b2Transform start;
    start.q.Set(c.body_->stepAngle_);
    start.p = toB2(c.body_->stepCenter_) - b2Mul(start.q, body.GetLocalCenter());
    b2AABB before;
    shape.ComputeAABB(&before, start, 0);
    b2AABB now = box;
    box.Combine(before, now);
  }
  c.boxLower_ = fromB2(box.lowerBound);
  c.boxUpper_ = fromB2(box.upperBound);
}

void PhysicsSystem::createProxy(Collider2D& c) {
  const Transform& t = c.transform();
  b2BodyDef def;
  def.type = proxyType(c);
  def.position = toB2(t.position().xy());
  def.angle = t.rotation().zAngle() * kDegToRad;
  def.allowSleep = false;
  def.enabled = !belongsInTree(c);
  c.proxy_ = world_->CreateBody(&def);
  c.proxyPosition_ = t.position().xy();
  c.proxyRotation_ = t.rotation();
}

void PhysicsSystem::syncCollider(Collider2D& c) {
  if (c.gameObject().destroyPending()) return;  // it leaves at the end of the frame
  const Transform& t = c.transform();
  b2Body* body = nullptr;
  bool moved = false;
  Affine2D toBody;
  if (c.body_) {
    c.checkedScaleKnown_ = false;
    body = belongsOnHolder(c) ? &holderOf(*c.body_) : c.body_->body_;
    // The shape in the body's frame: the local placements from the collider up to the
    // body's object, then the body object's scale.
    const Transform& bodyTransform = c.body_->transform();
    const Transform* step = &t;
    while (step != nullptr && step != &bodyTransform) {
      toBody = Affine2D::local(*step) * toBody;
      step = step->parent();
    }
    if (step == nullptr) {  // re-parented away from its body
      destroyFixture(c);
      ride(c, nullptr);
      c.needsAttach_ = true;
      pendingAttach_.push_back(&c);
      dirty_ = true;
      return;
    }
    toBody = Affine2D::scale(bodyTransform.lossyScale().xy()) * toBody;
  } else {
    if (!c.proxy_) {
      createProxy(c);
    } else {
      if (c.proxy_->GetType() != proxyType(c)) c.proxy_->SetType(proxyType(c));
      // A solid one takes part in Box2D's contacts; a trigger is in the trigger tree.
      if (c.proxy_->IsEnabled() == belongsInTree(c)) {
        leaveTree(c);
        c.proxy_->SetEnabled(!belongsInTree(c));
        c.shapeDirty_ = true;
      }
      const Vec2 p = t.position().xy();
      const Quat q = t.rotation();
      if (p != c.proxyPosition_ || q != c.proxyRotation_) {
        const float angle = q == c.proxyRotation_ ? c.proxy_->GetAngle() : q.zAngle() * kDegToRad;
        c.proxy_->SetTransform(toB2(p), angle);
        c.proxyPosition_ = p;
        c.proxyRotation_ = q;
        moved = true;
      }
    }
    body = c.proxy_;
    // The shape follows from its own values (a change of which marks it dirty) and the
    // scale: with neither changed since it was last checked, it is the one built.
    const Vec2 scale = t.lossyScale().xy();
    if (!c.shapeDirty_ && c.builtTrigger_ == c.isTrigger_ && c.checkedScaleKnown_ && scale == c.checkedScale_) {
      if (moved && c.treeProxy_ >= 0) moveInTree(c);
      return;
    }
    c.checkedScale_ = scale;
    c.checkedScaleKnown_ = true;
    toBody = Affine2D::scale(scale);
  }
  const Collider2D::Outline shape = mapOutline(c.localOutline(), toBody);
  // A collider on a body has its fixture on the body or its shape holder; one without a
  // body always on its proxy.
  const bool placed = c.fixture_ == nullptr || c.body_ == nullptr || c.fixture_->GetBody() == body;
  if (!c.shapeDirty_ && shape == c.built_ && c.builtTrigger_ == c.isTrigger_ && placed) {
    if (moved && c.treeProxy_ >= 0) moveInTree(c);
    if (c.heldSlot_ >= 0 && c.body_->teleported_) placeHeldBox(c, false);
    return;
  }
  rebuildFixture(c, *body, shape);
}

void PhysicsSystem::computeBox(const Collider2D& c, b2AABB& box) {
  c.fixture_->GetShape()->ComputeAABB(&box, c.fixture_->GetBody()->GetTransform(), 0);
}

void PhysicsSystem::enterTree(Collider2D& c) {
  b2AABB box;
  computeBox(c, box);
  c.boxLower_ = fromB2(box.lowerBound);
  c.boxUpper_ = fromB2(box.upperBound);
  c.treeProxy_ = triggerTree_.CreateProxy(box, c.fixture_);
}

void PhysicsSystem::moveInTree(Collider2D& c) {
  b2AABB box;
  computeBox(c, box);
  const b2Vec2 displacement = box.lowerBound - toB2(c.boxLower_);
  c.boxLower_ = fromB2(box.lowerBound);
  c.boxUpper_ = fromB2(box.upperBound);
  triggerTree_.MoveProxy(c.treeProxy_, box, displacement);
}

void PhysicsSystem::leaveTree(Collider2D& c) {
  if (c.treeProxy_ < 0) return;
  triggerTree_.DestroyProxy(c.treeProxy_);
  c.treeProxy_ = -1;
}

void PhysicsSystem::rebuildFixture(Collider2D& c, b2Body& body, const Collider2D::Outline& shape) {
  destroyFixture(c);
  c.built_ = shape;
  c.builtTrigger_ = c.isTrigger_;
  c.shapeDirty_ = false;
  if (!hasArea(shape)) return;
  b2FixtureDef def;
  def.density = kFixtureDensity;
  def.isSensor = c.isTrigger_;
  // Triggers make no Box2D contacts at all: the TriggerTracker finds their overlaps.
  if (c.isTrigger_) def.filter.maskBits = 0;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  b2CircleShape circle;
  b2PolygonShape polygon;
  if (shape.circle) {
    circle.m_p = toB2(shape.center);
    circle.m_radius = shape.radius;
    def.shape = &circle;
  } else {
    std::array<b2Vec2, Collider2D::kMaxPoints> points;
    for (int i = 0; i < shape.count; ++i) {
      points[static_cast<std::size_t>(i)] = toB2(shape.points[static_cast<std::size_t>(i)]);
    }
    polygon.Set(points.data(), shape.count);
    def.shape = &polygon;
  }
  c.fixture_ = body.CreateFixture(&def);
  if (c.body_) c.body_->massDirty_ = true;
  if (c.body_ == nullptr && !body.IsEnabled()) enterTree(c);
  if (c.body_ != nullptr && &body == c.body_->shapeHolder_) {
    c.heldSlot_ = static_cast<int>(held_.size());
    held_.push_back(&c);
    placeHeldBox(c, false);
    mirrorMass(*c.body_);
  }
}

void PhysicsSystem::mirrorMass(Rigidbody2D& rb) {
  // A fixture made on or taken from a dynamic body makes Box2D recompute its mass data,
  // which moves its centre of mass and, when it turns, its velocity. The body does the same
  // with the holder's mass data, so that it moves exactly as it would with the fixtures.
  if (rb.body_ == nullptr || rb.body_->GetType() != b2_dynamicBody || rb.shapeHolder_ == nullptr) return;
  b2MassData md;
  rb.shapeHolder_->GetMassData(&md);
  rb.body_->SetMassData(&md);
}

void PhysicsSystem::destroyFixture(Collider2D& c) {
  leaveTree(c);
  const bool held = c.heldSlot_ >= 0;
  if (held) {
    Collider2D* last = held_.back();
    held_[static_cast<std::size_t>(c.heldSlot_)] = last;
    last->heldSlot_ = c.heldSlot_;
    held_.pop_back();
    c.heldSlot_ = -1;
  }
  if (!c.fixture_) return;
  c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  if (c.body_) c.body_->massDirty_ = true;
  if (held) mirrorMass(*c.body_);
}

void PhysicsSystem::destroyProxy(Collider2D& c) {
  if (!c.proxy_) return;
  world_->DestroyBody(c.proxy_);
  c.proxy_ = nullptr;
}

// ---------------------------------------------------------------------------------------
// Joints

void PhysicsSystem::createJoint(HingeJoint2D& j) {
  auto* own = j.gameObject().GetComponent<Rigidbody2D>();
  if (own == nullptr || own->body_ == nullptr) return;
  Rigidbody2D* other = j.connected_.get();
  if (j.hasConnection_ && (other == nullptr || other->body_ == nullptr)) return;
  b2Body* base = other ? other->body_ : ground_;
  if (base == own->body_) return;
  b2RevoluteJointDef def;
  def.bodyA = base;
  def.bodyB = own->body_;
  const Vec2 ownScale = own->transform().lossyScale().xy();
  def.localAnchorB = toB2(Affine2D::scale(ownScale).apply(j.anchor_));
  const b2Vec2 worldAnchor = own->body_->GetWorldPoint(def.localAnchorB);
  const Vec2 baseScale = other ? other->transform().lossyScale().xy() : Vec2{1.f, 1.f};
  if (j.autoConnect_) {
    def.localAnchorA = base->GetLocalPoint(worldAnchor);
    const auto unscale = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
    j.connectedAnchor_ = {unscale(def.localAnchorA.x, baseScale.x), unscale(def.localAnchorA.y, baseScale.y)};
  } else {
    def.localAnchorA = toB2(Affine2D::scale(baseScale).apply(j.connectedAnchor_));
  }
  def.referenceAngle = own->body_->GetAngle() - base->GetAngle();
  j.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
  j.applyMotorAndLimits();
}

void PhysicsSystem::destroyJoint(HingeJoint2D& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  dirty_ = true;  // made again at the next sync when both bodies are there
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsSystem::syncTransforms() {
  if (!dirty_ && Transform::changeCount() == syncedChanges_) return;
  dirty_ = false;
  for (Rigidbody2D* rb : bodies_) syncBody(*rb);
  // attach() never adds to the list it walks; syncCollider may, for the next sync.
  const std::vector<Collider2D*> attachNow = std::exchange(pendingAttach_, {});
  for (Collider2D* c : attachNow) {
    if (c->needsAttach_) attach(*c);
  }
  for (Collider2D* c : colliders_) {
    if (!c->needsAttach_) syncCollider(*c);
  }
  for (Rigidbody2D* rb : bodies_) {
    if (rb->massDirty_) applyMass(*rb);
  }
  for (HingeJoint2D* j : joints_) {
    if (!j->joint_) createJoint(*j);
  }
  syncedChanges_ = Transform::changeCount();
}

void PhysicsSystem::fixedStep(float dt) {
  syncTransforms();
  for (Rigidbody2D* rb : bodies_) {
    if (rb->shapeHolder_ == nullptr) continue;
    rb->stepCenter_ = fromB2(rb->body_->GetWorldCenter());
    rb->stepAngle_ = rb->body_->GetAngle();
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Box2D moves the boxes of the bodies it stepped (swept while awake, the pose alone when
  // the body fell asleep); static bodies are not stepped.
  for (Collider2D* c : held_) {
    const b2Body& body = *c->body_->body_;
    if (body.GetType() != b2_staticBody) placeHeldBox(*c, body.IsAwake());
  }
  for (Rigidbody2D* rb : bodies_) writeBack(*rb);
  triggers_.update(colliders_);
  triggers_.dispatch();
}

}  // namespace platform
