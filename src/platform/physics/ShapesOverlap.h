// SPDX-License-Identifier: MIT
// Whether two Box2D shapes (circles or polygons, skins included) touch or overlap. Uses
// Box2D's contact routines for the pair's types, which are several times cheaper than its
// general distance test for the circles that most colliders are.
#pragma once

class b2Shape;
struct b2Transform;

namespace platform {

bool shapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

}  // namespace platform
