// SPDX-License-Identifier: MIT
#include "platform/physics/ShapesOverlap.h"

#include <box2d/box2d.h>

namespace platform {

// Tells whether two shapes, each placed by its own transform, overlap. Two circles are compared by
// the distance of their centres; other pairs go through Box2D's manifold functions, where one
// contact point is enough. A shape that is not a circle is cast to a polygon unchecked, so edge
// and chain shapes must not be passed.
bool shapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  b2Manifold m;
  const bool circleA = a.GetType() == b2Shape::e_circle;
  const bool circleB = b.GetType() == b2Shape::e_circle;
  if (circleA && circleB) {
    // b2CollideCircles' own test, without building the manifold: the same operations on the
    // same values, so the same answer.
    const auto& ca = static_cast<const b2CircleShape&>(a);
    const auto& cb = static_cast<const b2CircleShape&>(b);
    const b2Vec2 pA = b2Mul(xfA, ca.m_p);
    const b2Vec2 pB = b2Mul(xfB, cb.m_p);
    const b2Vec2 d = pB - pA;
    const float distSqr = b2Dot(d, d);
    const float radius = ca.m_radius + cb.m_radius;
    // Radii 1 and 2 with centres 3 apart compare 9 > 9, so circles that just touch count as
    // overlapping.
    return !(distSqr > radius * radius);
  }
  if (circleB) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&a), xfA, static_cast<const b2CircleShape*>(&b),
                              xfB);
  } else if (circleA) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&b), xfB, static_cast<const b2CircleShape*>(&a),
                              xfA);
  } else {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(&a), xfA, static_cast<const b2PolygonShape*>(&b), xfB);
  }
  return m.pointCount > 0;
}

}  // namespace platform
