// SPDX-License-Identifier: MIT
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/ShapesOverlap.h"

namespace platform {

namespace {

// Answers point, circle and ray queries against the current PhysicsSystem. Each query syncs the
// transforms, then gathers candidates from Box2D's broad phase, the system's trigger tree and its
// held list. Candidates are filtered by layer, tested exactly at the collider's own placement, and
// ranked by distance or z with creation order as the tie-break. OverlapCircleAll and Raycast
// collect into scratch lists kept by the system, which they clear before use.
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Returns null without a system, which callers must check before touching the world.
PhysicsSystem* syncedSystem() {
  PhysicsSystem* s = PhysicsSystem::current();
  if (s) s->syncTransforms();
  return s;
}

Collider2D* accepted(b2Fixture* f, int layerMask) {
  Collider2D* c = Collider2D::fromFixture(f);
  if (c == nullptr || !c->inWorld()) return nullptr;
  // Layer 3 gives bit 8, so a mask of 8 or 12 accepts it and 4 does not. A layer outside 0..31
  // gives 0 and is refused even by AllLayers.
  return (static_cast<std::uint32_t>(layerMask) & static_cast<std::uint32_t>(Physics2D::layerBit(c->layer()))) != 0
             ? c
             : nullptr;
}

// How far a held collider's box is widened for the queries, as Box2D's tree widens its boxes,
// so that what touches the query's box only at the edge is still offered to the exact test.
constexpr float kHeldBoxMargin = b2_aabbExtension;

// Calls `visit(fixture)` for every fixture whose box overlaps `box`: those of Box2D's broad
// phase, then the triggers of the system's own tree, then the held ones (see PhysicsSystem.h).
template <class Visit>
void forEachFixture(const b2World& world, const b2DynamicTree& triggers, const std::vector<Collider2D*>& held,
                    const b2AABB& box, Visit&& visit) {
  struct Query {
    const b2BroadPhase& broadPhase;
    Visit& visit;
    bool QueryCallback(int32 proxyId) {
      visit(static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId))->fixture);
      // Returning true keeps the query going; false would end it at the first candidate.
      return true;
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Query q{bp, visit};
  bp.Query(&q, box);
  struct TreeQuery {
    const b2DynamicTree& tree;
    Visit& visit;
    bool QueryCallback(int32 proxyId) {
      // Here the user data is the fixture itself, as enterTree stores it, while the broad phase
      // above stores a b2FixtureProxy.
      visit(static_cast<b2Fixture*>(tree.GetUserData(proxyId)));
      return true;
    }
  };
  TreeQuery t{triggers, visit};
  triggers.Query(&t, box);
  for (Collider2D* c : held) {
    if (c->heldBoxOverlaps(box, kHeldBoxMargin)) visit(c->fixture());
  }
}

// Box2D's ray cast over the trigger tree, reporting to `callback` as b2World::RayCast does.
void rayCastTree(const b2DynamicTree& tree, b2RayCastCallback& callback, b2Vec2 from, b2Vec2 to) {
  struct Wrapper {
    const b2DynamicTree& tree;
    b2RayCastCallback& callback;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* fixture = static_cast<b2Fixture*>(tree.GetUserData(proxyId));
      b2RayCastOutput output;
      // A miss hands back the current maxFraction, which leaves the ray as long as it was.
      if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
      const float fraction = output.fraction;
      const b2Vec2 point = (1.f - fraction) * input.p1 + fraction * input.p2;
      return callback.ReportFixture(fixture, point, output.normal, fraction);
    }
  };
  Wrapper w{tree, callback};
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  input.maxFraction = 1.f;
  tree.RayCast(&w, input);
}

// The same over the held colliders, which are placed by their rigid bodies.
void rayCastHeld(const std::vector<Collider2D*>& held, b2RayCastCallback& callback, b2Vec2 from, b2Vec2 to) {
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  input.maxFraction = 1.f;
  for (Collider2D* c : held) {
    b2RayCastOutput output;
    // The cast uses the rigid body's pose, since the fixture's own body is the shape holder and
    // does not follow the object. The input carries the clipped maxFraction, so later colliders
    // beyond the nearest hit are missed early.
    if (!c->fixture()->GetShape()->RayCast(&output, input, c->placement(), 0)) continue;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.f - fraction) * input.p1 + fraction * input.p2;
    // As b2DynamicTree::RayCast reads the answer: 0 ends the cast, a positive value clips it.
    const float value = callback.ReportFixture(c->fixture(), point, output.normal, fraction);
    if (value == 0.f) return;
    // A negative answer, given for a refused collider, changes nothing and the loop goes on.
    if (value > 0.f) input.maxFraction = value;
  }
}

// A box without extent is enough for a point, because the overlap tests count touching edges.
b2AABB pointBox(Vec2 p) {
  b2AABB box;
  box.lowerBound = toB2(p);
  box.upperBound = toB2(p);
  return box;
}

bool rankedBefore(float keyA, std::uint64_t orderA, float keyB, std::uint64_t orderB) {
  // Creation order is unique, so the ranking does not depend on the order in which the trees
  // report fixtures.
  return keyA < keyB || (keyA == keyB && orderA < orderB);
}

// Every accepted fixture the segment crosses, with Box2D's unsorted reports.
class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(int layerMask, float length, bool nearestOnly, std::vector<RaycastHit2D>& out)
      : layerMask_(layerMask), length_(length), nearestOnly_(nearestOnly), out_(out) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = accepted(fixture, layerMask_);
    if (c == nullptr) return -1.f;  // not there: go on as if it were not
    // The fraction is relative to the cut length: 0.25 along a ray of length 8 is a distance of 2.
    out_.push_back({c, fromB2(point), fromB2(normal), fraction * length_});
    // Clipping to this hit lets Box2D skip everything further away; equal distances are
    // still reported, so the tie-break by creation order stays exact.
    return nearestOnly_ ? fraction : 1.f;
  }

 private:
  int layerMask_;
  float length_;
  bool nearestOnly_;
  std::vector<RaycastHit2D>& out_;
};

// Hits of `origin` inside colliders, then along the ray, into `out` (unsorted).
void castRay(const b2World& world, const b2DynamicTree& triggers, const std::vector<Collider2D*>& held, Vec2 origin,
             Vec2 direction, float distance, int layerMask, bool nearestOnly, std::vector<RaycastHit2D>& out) {
  const Vec2 dir = direction.normalized();
  // Box2D's ray casts do not report a shape that the ray starts inside, so those colliders are
  // found by a point test and entered at distance 0.
  forEachFixture(world, triggers, held, pointBox(origin), [&](b2Fixture* f) {
    Collider2D* c = accepted(f, layerMask);
    if (c != nullptr && f->GetShape()->TestPoint(c->placement(), toB2(origin))) out.push_back({c, origin, -dir, 0.f});
  });
  // An infinite distance would give no usable end point, so the default becomes kMaxRayLength.
  const float length = std::min(distance, Physics2D::kMaxRayLength);
  // The negated comparison also stops a NaN length. The hits at the origin are kept in either
  // case.
  if (dir == Vec2{} || !(length > 0.f)) return;
  // Kept as an index, because the push_backs during the casts may reallocate the list and
  // invalidate iterators.
  const std::size_t inside = out.size();
  // One collector serves all three casts, but each cast starts again at full length. With
  // nearestOnly the list can therefore still hold several hits, and the caller must pick the
  // smallest.
  RayCollector collector(layerMask, length, nearestOnly, out);
  world.RayCast(&collector, toB2(origin), toB2(origin + dir * length));
  rayCastTree(triggers, collector, toB2(origin), toB2(origin + dir * length));
  rayCastHeld(held, collector, toB2(origin), toB2(origin + dir * length));
  // A ray that starts on a collider's edge is also reported by Box2D: keep one hit.
  const auto begin = out.begin() + static_cast<std::ptrdiff_t>(inside);
  // Only hits added by the casts are examined, and the entry at distance 0 is the one that stays.
  out.erase(std::remove_if(begin, out.end(),
                           [&](const RaycastHit2D& h) {
                             return std::any_of(out.begin(), begin,
                                                [&](const RaycastHit2D& in) { return in.collider == h.collider; });
                           }),
            out.end());
}

void sortHits(std::vector<RaycastHit2D>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return rankedBefore(a.distance, a.collider->creationOrder(), b.distance, b.collider->creationOrder());
  });
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapCircleAll(center, radius, layerMask, out);
  return out;
}

void Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
  out.clear();
  PhysicsSystem* s = syncedSystem();
  // Written as a negation so that NaN is refused along with negative radii; a radius of 0 is
  // allowed.
  if (s == nullptr || !(radius >= 0.f)) return;
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = radius;
  // The circle's centre is already in world coordinates, so its transform must be the identity.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{radius, radius});
  box.upperBound = toB2(center + Vec2{radius, radius});
  auto& ranked = s->ranked_;
  ranked.clear();
  forEachFixture(*s->world_, s->triggerTree_, s->held_, box, [&](b2Fixture* f) {
    Collider2D* c = accepted(f, layerMask);
    // The box query only offers candidates; a shape near a corner of the box may still miss the
    // circle.
    if (c == nullptr || !shapesOverlap(circle, identity, *f->GetShape(), c->placement())) return;
    // The squared distance sorts the same way without a root: an object 3 across and 4 up from the
    // centre gets 25. It is measured to the object's position, not to the nearest edge of its
    // shape.
    const float d = (c->transform().position().xy() - center).sqrLength();
    ranked.push_back({d, c->creationOrder(), c});
  });
  std::sort(ranked.begin(), ranked.end(), [](const PhysicsSystem::Ranked& a, const PhysicsSystem::Ranked& b) {
    return rankedBefore(a.key, a.order, b.key, b.order);
  });
  for (const auto& r : ranked) out.push_back(r.collider);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsSystem* s = syncedSystem();
  if (s == nullptr) return {};
  auto& hits = s->hits_;
  hits.clear();
  castRay(*s->world_, s->triggerTree_, s->held_, origin, direction, distance, layerMask, true, hits);
  // A single pass is enough for one result. Hits at the origin have distance 0 and so come before
  // those further along the ray.
  const auto best = std::min_element(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return rankedBefore(a.distance, a.collider->creationOrder(), b.distance, b.collider->creationOrder());
  });
  return best == hits.end() ? RaycastHit2D{} : *best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

void Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out) {
  out.clear();
  PhysicsSystem* s = syncedSystem();
  if (s == nullptr) return;
  // Without nearestOnly each report returns 1, so the ray is not shortened and the hits further
  // away are reported too.
  castRay(*s->world_, s->triggerTree_, s->held_, origin, direction, distance, layerMask, false, out);
  sortHits(out);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsSystem* s = syncedSystem();
  if (s == nullptr) return nullptr;
  Collider2D* best = nullptr;
  float bestZ = 0.f;
  forEachFixture(*s->world_, s->triggerTree_, s->held_, pointBox(point), [&](b2Fixture* f) {
    Collider2D* c = accepted(f, layerMask);
    if (c == nullptr || !f->GetShape()->TestPoint(c->placement(), toB2(point))) return;
    const float z = c->transform().position().z;
    // The first hit is taken whatever its z; after that an object at z = -1 replaces one at z = 0,
    // and equal z goes to the earlier created.
    if (best == nullptr || rankedBefore(z, c->creationOrder(), bestZ, best->creationOrder())) {
      best = c;
      bestZ = z;
    }
  });
  return best;
}

Vec2 Physics2D::gravity() {
  const PhysicsSystem* s = PhysicsSystem::current();
  // Without a system this reports the default that a new system starts with.
  return s ? s->gravity() : PhysicsSystem::kDefaultGravity;
}

void Physics2D::setGravity(Vec2 g) {
  // The value is stored in the world itself, so without a system the call has no effect.
  if (PhysicsSystem* s = PhysicsSystem::current()) s->setGravity(g);
}

}  // namespace platform
