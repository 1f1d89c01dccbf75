// SPDX-License-Identifier: MIT
#include "platform/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/path/PathSystem.h"

namespace platform {

void PathFollower::startFollowing() {
  const WaypointPath* p = path_.get();
  if (p == nullptr || p->points.empty()) {
    Log::error("PathFollower on \"{}\": no path with waypoints to follow", gameObject().name());
    return;
  }
  // The path is read once, in world space: the flight ignores later changes to it.
  const std::vector<Vec2> points = p->worldPoints();
  std::vector<Vec2> first;
  first.reserve(points.size() + 3);
  first.push_back(transform().position().xy());
  if (const auto e = p->worldEntry()) first.push_back(*e);
  first.insert(first.end(), points.begin(), points.end());

  if (endAction == PathEnd::Loop) {
    // The loop closes back to the first waypoint; its wrap-around neighbours give the
    // curve the same tangent at the first waypoint on every lap, the first included.
    std::vector<Vec2> loop = points;
    loop.push_back(points.front());
    const Vec2 after = points.size() > 1 ? points[1] : points.front();
    Vec2 before = points.front();
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
      if (Vec2::distance(*it, points.front()) > 1e-5f) {
        before = *it;
        break;
      }
    }
    first.push_back(points.front());
    firstLap_.build(first, p->smooth, std::nullopt, after);
    loopLap_.build(loop, p->smooth, before, after);
  } else {
    firstLap_.build(first, p->smooth);
    loopLap_ = PathCurve{};
  }
  distance_ = 0.f;
  startFrame_ = Time::frameCount;
  following_ = true;
  paused_ = false;
  reachedEnd_ = false;
  onLoopLap_ = false;
}

void PathFollower::advance(float dt, float unscaledDt) {
  if (!following_ || paused_ || startFrame_ == Time::frameCount) return;
  distance_ += std::max(speed, 0.f) * (useUnscaledTime ? unscaledDt : dt);
  while (distance_ >= lap().length()) {
    if (endAction != PathEnd::Loop) {
      finish();
      return;
    }
    if (onLoopLap_ && loopLap_.length() <= 0.f) {
      // A loop of one point: nothing to go round; hold there.
      distance_ = 0.f;
      break;
    }
    distance_ -= lap().length();
    onLoopLap_ = true;
  }
  place(lap().positionAt(distance_), lap().directionAt(distance_));
}

void PathFollower::finish() {
  const float end = lap().length();
  place(lap().positionAt(end), lap().directionAt(end));
  following_ = false;
  reachedEnd_ = true;
  if (onPathEnd) onPathEnd(*this);
  // The callback may have started a new flight; then the object stays.
  if (endAction == PathEnd::Destroy && !following_) Destroy(gameObject(), destroyDelay);
}

void PathFollower::place(Vec2 position, Vec2 direction) {
  Transform& tr = transform();
  Vec3 p = tr.position();
  p.x = position.x;
  p.y = position.y;
  tr.setPosition(p);
  if (orientToPath) tr.setEulerZ(std::atan2(direction.y, direction.x) * kRadToDeg + orientOffset);
}

void PathFollower::OnEnable() {
  if (PathSystem* system = PathSystem::current()) {
    system->add(*this);
  } else {
    Log::error("PathFollower on \"{}\": the engine has no PathSystem; it will not move", gameObject().name());
  }
}

void PathFollower::OnDisable() {
  if (PathSystem* system = PathSystem::current()) system->remove(*this);
}

}  // namespace platform
