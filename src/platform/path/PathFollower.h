// SPDX-License-Identifier: MIT
// Flies its object along a WaypointPath at a fixed speed. Advanced by the PathSystem in
// frame phase 5 (add one to the engine: engine.addSystem<PathSystem>()), from the frame
// after startFollowing(), on game time unless `useUnscaledTime`. Only the x and y of the
// object's world position are driven; z is left alone.
//
// A flight: startFollowing() reads the path in world space and flies from where the
// object stands to the path's entry waypoint (when it has one), then through the
// waypoints. At the last waypoint `endAction` decides: Stop there, Destroy the object
// (after `destroyDelay` seconds of game time), or Loop: fly on to the first waypoint and
// round again, for ever, never back to the entry waypoint. `onPathEnd` runs once when a
// Stop or Destroy flight ends, before the destruction is scheduled.
//
// pause() holds the object where it is; resume() continues from that very point.
// Deactivating the object holds the flight too; it continues when reactivated.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/path/PathCurve.h"
#include "platform/path/WaypointPath.h"

namespace platform {

enum class PathEnd : std::uint8_t { Stop, Destroy, Loop };

class PathFollower : public Component {
 public:
  float speed = 1.f;  // world units per second along the line
  PathEnd endAction = PathEnd::Stop;
  float destroyDelay = 0.f;      // with PathEnd::Destroy: game seconds after the end
  bool orientToPath = false;     // turn the object's z angle to the direction of travel
  float orientOffset = 0.f;      // degrees added to that angle (art that faces up: -90)
  bool useUnscaledTime = false;  // real time: flies on while Time::timeScale is 0
  std::function<void(PathFollower&)> onPathEnd;

  void setPath(WaypointPath* path) { path_ = Ref<WaypointPath>(path); }
  WaypointPath* path() const { return path_.get(); }

  // Starts a new flight from the object's current position (see above). Without a path,
  // or with a path of no points, it logs and does nothing.
  void startFollowing();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  // Ends the flight where it is, without `onPathEnd`.
  void stopFollowing() { following_ = false; }

  bool isFollowing() const { return following_; }
  bool isPaused() const { return paused_; }
  // True once a Stop or Destroy flight has reached its end.
  bool reachedEnd() const { return reachedEnd_; }
  // True after the first time round (the entry leg is then behind).
  bool onLoopLap() const { return onLoopLap_; }
  // Distance flown along the current lap, world units.
  float distanceOnLap() const { return distance_; }
  float lapLength() const { return lap().length(); }

  // Called by the PathSystem in phase 5.
  void advance(float dt, float unscaledDt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  const PathCurve& lap() const { return onLoopLap_ ? loopLap_ : firstLap_; }
  void place(Vec2 position, Vec2 direction);
  void finish();

  Ref<WaypointPath> path_;
  PathCurve firstLap_;  // from the start position, through the entry waypoint, round once
  PathCurve loopLap_;   // the closed loop, for Loop flights
  float distance_ = 0.f;
  std::int64_t startFrame_ = -1;
  bool following_ = false;
  bool paused_ = false;
  bool reachedEnd_ = false;
  bool onLoopLap_ = false;
};

}  // namespace platform
