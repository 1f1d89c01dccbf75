// SPDX-License-Identifier: MIT
// Queries of the 2D physics world, and its gravity. Each query first brings the world up
// to date with every transform, so what it sees is where the objects stand now.
//
// Layer masks select objects by their layer (0..31): bit n is layer n. Triggers are found as
// well as solid colliders. Colliders of objects pending destruction are not found.
// Without a PhysicsSystem the queries find nothing.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};         // of the surface hit, unit length (zero for a zero direction)
  float distance = 0.f;  // from the origin, world units

  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Longer rays are cut to this many world units (the screen is 10 high).
  static constexpr float kMaxRayLength = 10000.f;

  static int layerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }

  // Every collider overlapping the circle, nearest first by the distance from `center` to
  // its object's position (x, y); equal distances in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
  // The same into `out` (cleared first), allocation-free once `out` is large enough.
  static void OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out);

  // The nearest collider along the ray. A collider that contains the origin is hit at
  // distance 0 with the normal facing back along the ray; a zero direction therefore asks
  // which collider lies under the origin. Equal distances go to the earliest created.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity, int layerMask = AllLayers);
  // Every collider along the ray, nearest first (ties in creation order).
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                              int layerMask = AllLayers);
  static void RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& out);

  // The collider under a point, as a ray from the camera through it would meet it first:
  // the smallest z of its object, then the earliest created. nullptr when none.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = AllLayers);

  // World gravity in units/s², (0, -9.81) unless set.
  static Vec2 gravity();
  static void setGravity(Vec2 g);
};

}  // namespace platform
