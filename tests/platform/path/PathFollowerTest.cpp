// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/path/PathFollower.h"
#include "platform/path/PathSystem.h"
#include "platform/path/WaypointPath.h"

using namespace platform;

namespace {

// A power of two, so distances add up exactly.
constexpr double kFrame = 1.0 / 64.0;

// Fixture with an engine that runs the path system. A test makes a path and a follower, joins them
// with setPath, calls startFollowing and then runs frames, reading the result from the transform.
// At speed 2 a frame covers 2/64 = 0.03125 units, which a float holds exactly, so positions can be
// compared with EXPECT_EQ.
class PathFollowerTest : public testing::Test {
 protected:
  PathFollowerTest() { engine.addSystem<PathSystem>(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Points and entry are local to the new object, so giving a parent makes them move with it.
  WaypointPath& path(std::vector<Vec2> points, bool smooth = false, std::optional<Vec2> entry = std::nullopt,
                     GameObject* parent = nullptr) {
    WaypointPath& p = engine.scene().createObject("path", parent).AddComponent<WaypointPath>();
    p.points = std::move(points);
    p.smooth = smooth;
    p.entry = entry;
    return p;
  }
  // The starting place matters: a flight begins where the flyer stands, and the way to the first
  // waypoint is part of it.
  PathFollower& follower(Vec2 at, float speed, PathEnd end = PathEnd::Stop) {
    GameObject& o = engine.scene().createObject("flyer");
    o.transform().setPosition(at);
    PathFollower& f = o.AddComponent<PathFollower>();
    f.speed = speed;
    f.endAction = end;
    return f;
  }
  static Vec2 where(const PathFollower& f) { return f.gameObject().transform().position().xy(); }

  Engine engine;
};

}  // namespace

TEST_F(PathFollowerTest, APausedFlightResumesFromWhereItStopped) {
  PathFollower& f = follower({0.f, 0.f}, 2.f);
  // The first waypoint lies under the flyer, so there is no lead-in and 32 frames give 32 × 2/64 =
  // 1 unit.
  f.setPath(&path({{0.f, 0.f}, {8.f, 0.f}}));
  f.startFollowing();
  frames(32);
  EXPECT_EQ(where(f), (Vec2{1.f, 0.f}));
  f.pause();
  frames(40);
  EXPECT_EQ(where(f), (Vec2{1.f, 0.f}));
  f.resume();
  frames(32);
  EXPECT_EQ(where(f), (Vec2{2.f, 0.f}));
  // An inactive object holds its flight too, and picks it up again.
  f.gameObject().SetActive(false);
  // If these frames counted, the flyer would end at x = 4 instead of 3.
  frames(32);
  f.gameObject().SetActive(true);
  frames(32);
  EXPECT_EQ(where(f), (Vec2{3.f, 0.f}));
  EXPECT_TRUE(f.isFollowing());
}

TEST_F(PathFollowerTest, TheEntryWaypointIsFlownOnlyAtTheStartOfALoopingFlight) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "straight");
    const Vec2 entry{-3.f, 2.f};
    PathFollower& f = follower({-3.f, -3.f}, 4.f, PathEnd::Loop);
    f.setPath(&path({{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}, {0.f, 4.f}}, smooth, entry));
    f.startFollowing();
    float nearestFirstLap = 1e9f;
    float nearestLater = 1e9f;
    int loopFrames = 0;
    // Twelve seconds at speed 4 cover 48 units. On the straight path the lead-in takes about 8.6
    // of them (5 up to the entry, 3.6 on to the first corner), which leaves more than two laps of
    // 16.
    for (int i = 0; i < 64 * 12; ++i) {
      frames(1);
      const float d = Vec2::distance(where(f), entry);
      if (f.onLoopLap()) {
        nearestLater = std::min(nearestLater, d);
        ++loopFrames;
      } else {
        nearestFirstLap = std::min(nearestFirstLap, d);
      }
    }
    EXPECT_LT(nearestFirstLap, 4.f / 64.f);  // within one frame's step
    EXPECT_GT(loopFrames, 64 * 4);           // well over a lap of the loop itself
    // The straight square comes no closer to the entry than 3 units, at (0, 2); the bound of 2
    // leaves room for the smooth loop to bulge outwards.
    EXPECT_GT(nearestLater, 2.f);
    EXPECT_TRUE(f.isFollowing());
    if (!smooth) {
      EXPECT_FLOAT_EQ(f.lapLength(), 16.f);  // the closed square, without the entry leg
    }
    // The object stays pending until a frame runs, so one is stepped before the next round makes
    // its own flyer.
    Destroy(f.gameObject());
    frames(1);
  }
}

TEST_F(PathFollowerTest, AOneWayFlightEndsExactlyOnItsLastWaypointWithItsAction) {
  struct Case {
    PathEnd action;
    float destroyDelay;
    bool aliveAfter;  // well after the end
  };
  for (const Case c :
       {Case{PathEnd::Stop, 0.f, true}, Case{PathEnd::Destroy, 0.f, false}, Case{PathEnd::Destroy, 0.5f, false}}) {
    // The tens hold the action's value and the last digit is twice the delay, so a delay of 0.5
    // shows as 1 and differs from the case without one.
    SCOPED_TRACE(static_cast<int>(c.action) * 10 + static_cast<int>(c.destroyDelay * 2));
    PathFollower& f = follower({0.f, 0.f}, 3.f, c.action);
    f.destroyDelay = c.destroyDelay;
    int ends = 0;
    Vec2 endedAt{};
    f.onPathEnd = [&](PathFollower& self) {
      ++ends;
      // Read inside the callback, because a flyer with the Destroy action cannot be asked for its
      // position afterwards.
      endedAt = where(self);
    };
    f.setPath(&path({{0.3f, 0.1f}, {1.7f, 0.9f}, {2.1f, -0.6f}}, true));
    f.startFollowing();
    // Taken before the flight: it turns false once the object is gone, whereas f must not be
    // touched after that.
    const Ref<GameObject> object(f.gameObject());
    // The straight legs add up to about 3.5 units, a little over a second at speed 3, so the
    // half-second delay also runs out within these three seconds.
    frames(64 * 3);  // the line is well under 9 units long
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedAt, (Vec2{2.1f, -0.6f}));
    if (c.action == PathEnd::Stop) {
      EXPECT_EQ(where(f), (Vec2{2.1f, -0.6f}));
      EXPECT_TRUE(f.reachedEnd());
      EXPECT_FALSE(f.isFollowing());
    }
    EXPECT_EQ(static_cast<bool>(object), c.aliveAfter);
  }
}

TEST_F(PathFollowerTest, ADelayedDestroyWaitsItsGameSeconds) {
  PathFollower& f = follower({0.f, 0.f}, 4.f, PathEnd::Destroy);
  f.destroyDelay = 0.5f;
  f.setPath(&path({{1.f, 0.f}}));  // 1 unit: ends after 16 frames
  f.startFollowing();
  const Ref<GameObject> object(f.gameObject());
  frames(16);
  EXPECT_TRUE(f.reachedEnd());
  // The delay of 0.5 s is 32 frames. These 16 reach only half of it; the 17 after them go one
  // frame past it.
  frames(16);
  EXPECT_TRUE(object);
  frames(17);
  EXPECT_FALSE(object);
}

TEST_F(PathFollowerTest, ASmoothedPathIsFlownAtAnEvenSpeed) {
  PathFollower& f = follower({0.f, 0.f}, 3.f);
  // Uneven legs: a parameter-driven curve would crawl on the short ones and race on the long.
  f.setPath(&path({{0.f, 0.f}, {0.4f, 1.f}, {5.f, 2.f}, {5.5f, -1.f}, {9.f, 0.f}}, true));
  f.startFollowing();
  const float step = 3.f / 64.f;
  Vec2 last = where(f);
  int measured = 0;
  while (f.isFollowing()) {
    frames(1);
    if (!f.isFollowing()) break;  // the last step is cut short by the end
    const float moved = Vec2::distance(last, where(f));
    // The straight distance between two frames is slightly shorter than the curve between them, so
    // bends need the 2% of slack.
    EXPECT_NEAR(moved, step, step * 0.02f) << "at frame " << measured;
    last = where(f);
    ++measured;
  }
  // Keeps the loop from passing with too little measured: the chords alone are about 12.5 units,
  // or some 266 frames at 3/64 each.
  EXPECT_GT(measured, 64 * 4);
}

TEST_F(PathFollowerTest, TheFlightReadsItsPathOnceSoAPathCarriedByTheFlyerStaysPut) {
  PathFollower& f = follower({0.f, 0.f}, 2.f);
  // The path hangs below the flyer itself, as a flying point copied under a monster does.
  WaypointPath& p = path({{2.f, 0.f}, {2.f, 2.f}}, false, std::nullopt, &f.gameObject());
  f.setPath(&p);
  f.startFollowing();
  frames(64 * 3);
  EXPECT_TRUE(f.reachedEnd());
  // Points read again on each frame would shift along with the flyer and stay ahead of it, so it
  // would never arrive here.
  EXPECT_EQ(where(f), (Vec2{2.f, 2.f}));
}

TEST_F(PathFollowerTest, GameTimeFlightsStopWithTheClockAndRealTimeOnesGoOn) {
  PathFollower& game = follower({0.f, 0.f}, 2.f);
  PathFollower& real = follower({0.f, 0.f}, 2.f);
  real.useUnscaledTime = true;
  real.orientToPath = true;
  real.orientOffset = -90.f;
  WaypointPath& up = path({{0.f, 4.f}});
  game.setPath(&up);
  real.setPath(&up);
  game.startFollowing();
  real.startFollowing();
  Time::timeScale = 0.f;
  frames(32);
  EXPECT_EQ(where(game), (Vec2{0.f, 0.f}));
  // The step still passes 32/64 s of real time, which at speed 2 is 1 unit, while the game clock
  // stands still.
  EXPECT_EQ(where(real), (Vec2{0.f, 1.f}));
  EXPECT_NEAR(real.gameObject().transform().eulerZ(), 0.f, 1e-4f);  // faces up, less the art's offset
}
