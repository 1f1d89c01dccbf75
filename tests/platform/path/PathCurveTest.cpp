// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/path/PathCurve.h"
#include "platform/path/WaypointPath.h"

#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// Checks the path geometry in two layers: a curve built from plain points and then asked for
// positions by distance travelled, and the component that reads such points from JSON and places
// them in the world. The curve tests compare length, positionAt and directionAt on the same curve,
// so a fault in the distance measure shows up in more than one check. The helper here walks a
// curve in steps of 0.01 and keeps the smallest gap to a point, so a waypoint on the curve comes
// out at about half a step or less.
float nearestApproach(const PathCurve& c, Vec2 p) {
  float best = 1e9f;
  for (float d = 0.f; d <= c.length(); d += 0.01f) best = std::min(best, Vec2::distance(c.positionAt(d), p));
  return best;
}

}  // namespace

TEST(PathCurve, StraightLinesMeasureTheirLegsAndClampAtTheEnds) {
  PathCurve c;
  const std::vector<Vec2> pts = {{0.f, 0.f}, {3.f, 0.f}, {3.f, 4.f}, {3.f, 4.f}};  // the duplicate is dropped
  c.build(pts, false);
  // The legs measure 3 and 4, and the repeated last point adds nothing, so the total is 7.
  EXPECT_FLOAT_EQ(c.length(), 7.f);
  EXPECT_EQ(c.positionAt(1.5f), (Vec2{1.5f, 0.f}));
  // Distance 5 is 2 units into the second leg, which runs straight up from (3, 0).
  EXPECT_EQ(c.positionAt(5.f), (Vec2{3.f, 2.f}));
  EXPECT_EQ(c.directionAt(5.f), (Vec2{0.f, 1.f}));
  EXPECT_EQ(c.positionAt(-1.f), (Vec2{0.f, 0.f}));
  EXPECT_EQ(c.positionAt(100.f), (Vec2{3.f, 4.f}));
}

TEST(PathCurve, SmoothCurvePassesThroughEveryPointAndIsLongerThanItsChords) {
  // Uneven spacing, where a uniform Catmull-Rom would overshoot.
  const std::vector<Vec2> pts = {{0.f, 0.f}, {0.5f, 2.f}, {6.f, 2.5f}, {7.f, 0.f}};
  PathCurve straight;
  straight.build(pts, false);
  PathCurve smooth;
  smooth.build(pts, true);
  EXPECT_GT(smooth.length(), straight.length());
  EXPECT_LT(smooth.length(), straight.length() * 1.2f);
  for (const Vec2 p : pts) EXPECT_LT(nearestApproach(smooth, p), 0.01f) << p.x << "," << p.y;
  // Exact on purpose: the end has to be the last waypoint itself, not a sample close to it.
  EXPECT_EQ(smooth.positionAt(smooth.length()), pts.back());
  // It stays close to the polygon: no loops or wide swings out of its hull.
  for (float d = 0.f; d <= smooth.length(); d += 0.05f) {
    const Vec2 p = smooth.positionAt(d);
    EXPECT_GT(p.y, -0.5f);
    EXPECT_LT(p.y, 3.f);
    EXPECT_GT(p.x, -0.5f);
    EXPECT_LT(p.x, 7.5f);
  }
}

TEST(WaypointPath, LoadsTheContentFormAndRefusesBrokenEntries) {
  Engine engine;
  WaypointPath& path = engine.scene().createObject("path").AddComponent<WaypointPath>();
  // The refused loads below rely on this one: its two points are what they must leave in place.
  ASSERT_TRUE(path.load(nlohmann::json::parse(R"({"smooth": true, "entry": [-1, 2], "points": [[0, 0], [1, 1.5]]})"),
                        "test.json"));
  EXPECT_TRUE(path.smooth);
  EXPECT_EQ(path.entry, (Vec2{-1.f, 2.f}));
  EXPECT_EQ(path.points, (std::vector<Vec2>{{0.f, 0.f}, {1.f, 1.5f}}));

  // Pairs a document that must be refused with the part of the log message that names its fault.
  struct Bad {
    const char* json;
    const char* message;
  };
  const Bad bad[] = {
      {R"({"points": []})", "\"points\" must be a list"},
      {R"({"smooth": true})", "\"points\" must be a list"},
      {R"({"points": [[0, 0], [1]]})", "points[1] is not [x, y]"},
      {R"({"points": [[0, 0]], "entry": "left"})", "\"entry\" is not [x, y]"},
      {R"({"points": [[0, 0]], "smooth": 1})", "\"smooth\" must be true or false"},
      {R"([1, 2])", "must be an object"},
  };
  for (const Bad& b : bad) {
    LogCapture log;
    EXPECT_FALSE(path.load(nlohmann::json::parse(b.json), "flight.json")) << b.json;
    EXPECT_TRUE(log.contains("flight.json")) << b.json;
    EXPECT_TRUE(log.contains(b.message)) << b.json;
    EXPECT_EQ(path.points.size(), 2u);  // left as it was
  }
}

TEST(WaypointPath, WorldPointsFollowThePathObject) {
  Engine engine;
  GameObject& o = engine.scene().createObject("path");
  o.transform().setPosition({5.f, 1.f, 0.f});
  WaypointPath& path = o.AddComponent<WaypointPath>();
  path.points = {{0.f, 0.f}, {1.f, 0.f}};
  path.entry = Vec2{0.f, -1.f};
  EXPECT_EQ(path.worldPoints(), (std::vector<Vec2>{{5.f, 1.f}, {6.f, 1.f}}));
  // The entry is local like the points: (0, -1) moved by (5, 1) gives (5, 0).
  EXPECT_EQ(path.worldEntry(), (Vec2{5.f, 0.f}));
}
