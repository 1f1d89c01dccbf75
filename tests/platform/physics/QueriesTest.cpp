// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

constexpr int kMonsterLayer = 8;
constexpr int kAreaLayer = 9;

std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  out.reserve(cs.size());
  for (const Collider2D* c : cs) out.push_back(c->gameObject().name());
  return out;
}

std::string nameOf(const Collider2D* c) { return c ? c->gameObject().name() : "none"; }

}  // namespace

TEST_F(PhysicsScene, RaycastHitsTheNearestColliderOfTheMaskedLayers) {
  // Made far-to-near so that creation order cannot pass for distance order.
  object("far", {6.f, 0.f}, kMonsterLayer).AddComponent<BoxCollider2D>();
  object("area", {4.f, 0.f}, kAreaLayer).AddComponent<BoxCollider2D>();
  object("near", {2.f, 0.f}, kMonsterLayer).AddComponent<CircleCollider2D>(0.5f);
  const int monsters = Physics2D::layerBit(kMonsterLayer);
  const int area = Physics2D::layerBit(kAreaLayer);

  const RaycastHit2D all = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
  ASSERT_TRUE(all);
  EXPECT_EQ(nameOf(all.collider), "near");
  EXPECT_NEAR(all.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(all.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(all.normal.x, -1.f, 1e-4f);

  const RaycastHit2D areaHit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, Physics2D::Infinity, area);
  EXPECT_EQ(nameOf(areaHit.collider), "area");
  EXPECT_NEAR(areaHit.distance, 3.5f, 1e-4f);

  // From the other end with the monsters' layer only: now the far one is the nearest.
  const RaycastHit2D back = Physics2D::Raycast({10.f, 0.f}, {-3.f, 0.f}, Physics2D::Infinity, monsters);
  EXPECT_EQ(nameOf(back.collider), "far");
  EXPECT_NEAR(back.distance, 3.5f, 1e-4f);

  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f));            // too short
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 100.f, 1 << 3));  // no such layer
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 1.f}));                 // wrong way

  const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(nameOf(hits[0].collider), "near");
  EXPECT_EQ(nameOf(hits[1].collider), "area");
  EXPECT_EQ(nameOf(hits[2].collider), "far");
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
}

TEST_F(PhysicsScene, ARayStartingInsideAColliderHitsItAtOnce) {
  object("area", {0.f, 0.f}, kAreaLayer).AddComponent<BoxCollider2D>(Vec2{10.f, 6.f});
  object("target", {2.f, 0.f}, kMonsterLayer).AddComponent<CircleCollider2D>(0.5f);

  const RaycastHit2D inside = Physics2D::Raycast({-1.f, 1.f}, {1.f, 0.f});
  EXPECT_EQ(nameOf(inside.collider), "area");
  EXPECT_EQ(inside.distance, 0.f);
  EXPECT_EQ(inside.point, (Vec2{-1.f, 1.f}));
  EXPECT_EQ(inside.normal, (Vec2{-1.f, 0.f}));
  // A zero direction (a camera ray seen from the front) asks what lies under the point.
  EXPECT_EQ(
      nameOf(
          Physics2D::Raycast({2.f, 0.2f}, {0.f, 0.f}, Physics2D::Infinity, Physics2D::layerBit(kAreaLayer)).collider),
      "area");
  EXPECT_EQ(nameOf(Physics2D::Raycast({2.f, 0.2f}, {0.f, 0.f}).collider), "area") << "ties go to the earlier made";
  EXPECT_FALSE(Physics2D::Raycast({20.f, 0.f}, {0.f, 0.f}));
  // Inside hits and ray hits together, nearest first, each collider once.
  const auto hits = Physics2D::RaycastAll({-1.f, 0.f}, {1.f, 0.f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(nameOf(hits[0].collider), "area");
  EXPECT_EQ(nameOf(hits[1].collider), "target");
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsScene, OverlapCircleAllIsNearestFirstThenCreationOrder) {
  struct Placed {
    const char* name;
    Vec2 at;
    int layer;
  };
  // Distances from the origin: c 3, a 1, e 2, b and d both 1.5 (b made first), x off-layer.
  const Placed placed[] = {{"c", {3.f, 0.f}, kMonsterLayer},   {"a", {0.f, 1.f}, kMonsterLayer},
                           {"e", {-2.f, 0.f}, kMonsterLayer},  {"b", {1.5f, 0.f}, kMonsterLayer},
                           {"d", {0.f, -1.5f}, kMonsterLayer}, {"x", {0.5f, 0.f}, kAreaLayer},
                           {"out", {9.f, 0.f}, kMonsterLayer}};
  auto build = [&] {
    for (const Placed& p : placed) object(p.name, p.at, p.layer).AddComponent<CircleCollider2D>(0.5f);
  };
  build();
  const std::vector<std::string> expected = {"a", "b", "d", "e", "c"};
  const auto first = names(Physics2D::OverlapCircleAll({0.f, 0.f}, 3.f, Physics2D::layerBit(kMonsterLayer)));
  EXPECT_EQ(first, expected);
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.f, 0.f}, 3.f)).size(), 6u) << "all layers, x included";
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.f, 0.f}, 3.f, Physics2D::layerBit(kMonsterLayer))),
            (std::vector<std::string>{"b", "c", "a", "d"}));

  // The same scene built again (a second run) answers the same.
  for (const Placed& p : placed) engine.Destroy(*engine.scene().find(p.name));
  steps(1);
  build();
  std::vector<Collider2D*> again;
  Physics2D::OverlapCircleAll({0.f, 0.f}, 3.f, Physics2D::layerBit(kMonsterLayer), again);
  EXPECT_EQ(names(again), expected);
}

TEST_F(PhysicsScene, OverlapPointTakesTheColliderNearestTheCamera) {
  constexpr int kGiftLayer = 10;
  const int gifts = Physics2D::layerBit(kGiftLayer);
  GameObject& box = object("box", {0.f, 0.f}, kGiftLayer);
  box.AddComponent<BoxCollider2D>();
  GameObject& coin = object("coin", {0.2f, 0.f}, kGiftLayer);
  coin.AddComponent<CircleCollider2D>(0.5f);
  object("field", {0.f, 0.f}, kAreaLayer).AddComponent<BoxCollider2D>(Vec2{20.f, 10.f});

  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.1f, 0.f}, gifts)), "box") << "same depth: the earlier made";
  coin.transform().setPosition({0.2f, 0.f, -1.f});
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.1f, 0.f}, gifts)), "coin") << "in front of the camera";
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({-0.45f, 0.4f}, gifts)), "box");
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({3.f, 3.f}, gifts)), "none");
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({3.f, 3.f})), "field");
}

TEST_F(PhysicsScene, QueriesSeeTransformsAsTheyAreNow) {
  GameObject& m = object("m", {0.f, 0.f});
  Collider2D& c = m.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.f, 0.f})), "m") << "found before any step";
  m.transform().setPosition(Vec2{5.f, 0.f});
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
  EXPECT_TRUE(c.OverlapPoint({5.2f, 0.2f}));
  // Rotation, scale and a parent's placement all reach the shape.
  m.transform().setEulerZ(45.f);
  EXPECT_TRUE(c.OverlapPoint({5.f, 0.65f}));
  EXPECT_FALSE(c.OverlapPoint({5.45f, 0.45f}));
  GameObject& parent = object("parent", {10.f, 0.f});
  GameObject& child = engine.scene().createObject("child", &parent);
  child.transform().setLocalPosition({1.f, 0.f});
  Collider2D& round = child.AddComponent<CircleCollider2D>(0.5f);
  round.setOffset({0.f, 0.5f});
  parent.transform().setEulerZ(90.f);
  parent.transform().setLocalScale({1.f, 2.f, 1.f});
  // Local (1, 0.5) scaled to (1, 1), turned a quarter: (-1, 1) from the parent; radius 0.5 × 2.
  EXPECT_TRUE(round.OverlapPoint({9.f, 1.f}));
  EXPECT_TRUE(round.OverlapPoint({9.f, 1.9f}));
  EXPECT_FALSE(round.OverlapPoint({9.f, 2.1f}));
}

TEST_F(PhysicsScene, InactiveAndDestroyedCollidersAreNotFound) {
  GameObject& a = object("a");
  a.AddComponent<CircleCollider2D>(1.f);
  GameObject& b = object("b");
  b.AddComponent<BoxCollider2D>();
  a.SetActive(false);
  engine.Destroy(b);  // still pending: the object answers, physics no longer sees it
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.f).empty());
  EXPECT_FALSE(Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
  a.SetActive(true);
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.f)), (std::vector<std::string>{"a"}));
}

TEST_F(PhysicsScene, PolygonsTakeThreeToEightPoints) {
  GameObject& o = object("tri");
  const Vec2 triangle[] = {{0.f, 0.f}, {2.f, 0.f}, {0.f, 2.f}};
  auto& poly = o.AddComponent<PolygonCollider2D>(triangle);
  EXPECT_TRUE(poly.OverlapPoint({0.5f, 0.5f}));
  EXPECT_FALSE(poly.OverlapPoint({1.5f, 1.5f}));
  LogCapture log;
  const Vec2 two[] = {{0.f, 0.f}, {1.f, 1.f}};
  EXPECT_FALSE(poly.setPoints(two));
  EXPECT_TRUE(log.contains("PolygonCollider2D")) << log.text();
  EXPECT_TRUE(poly.OverlapPoint({0.5f, 0.5f})) << "the old outline stays";
  // A shape squashed flat touches nothing rather than becoming something else.
  o.transform().setLocalScale({1.f, 0.f, 1.f});
  EXPECT_FALSE(poly.OverlapPoint({0.5f, 0.f}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.5f, 0.f}, 0.1f).empty());
}

TEST_F(PhysicsScene, QueriesFindTriggersWhereverTheyAreKeptAsTheyMoveAndChange) {
  // Triggers without a body are kept apart from Box2D's broad phase; every query must still
  // find them beside solid colliders and triggers on bodies, follow their moves and turns,
  // and let go of them when they become solid or are switched off.
  auto& zone = object("zone", {4.f, 0.f}).AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
  zone.setIsTrigger(true);
  object("wall", {8.f, 0.f}).AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
  GameObject& flyer = object("flyer", {2.f, 0.f});
  flyer.AddComponent<CircleCollider2D>(0.25f).setIsTrigger(true);
  flyer.AddComponent<Rigidbody2D>().setGravityScale(0.f);

  const auto ray = [] { return Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}); };
  const auto rayNames = [&] {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : ray()) out.push_back(nameOf(h.collider));
    return out;
  };
  EXPECT_EQ(rayNames(), (std::vector<std::string>{"flyer", "zone", "wall"}));
  EXPECT_NEAR(ray()[1].distance, 3.5f, 1e-4f);
  EXPECT_EQ(nameOf(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f).collider), "none");
  EXPECT_EQ(nameOf(Physics2D::Raycast({2.5f, 0.f}, {1.f, 0.f}).collider), "zone");
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({4.2f, 0.3f})), "zone");
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.9f, 0.f}, 1.f)), (std::vector<std::string>{"flyer", "zone"}));

  // Moved far along, then turned by 45 degrees: its corner now reaches past 0.5 on y.
  zone.transform().setPosition({20.f, 0.f});
  EXPECT_EQ(rayNames(), (std::vector<std::string>{"flyer", "wall", "zone"}));
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({4.2f, 0.3f})), "none");
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({20.f, 0.65f})), "none");
  zone.transform().setEulerZ(45.f);
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({20.f, 0.65f})), "zone");

  // Solid now, then a trigger again, then switched off.
  zone.setIsTrigger(false);
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({20.f, 0.65f})), "zone");
  EXPECT_EQ(rayNames(), (std::vector<std::string>{"flyer", "wall", "zone"}));
  zone.setIsTrigger(true);
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({20.f, 0.65f})), "zone");
  zone.setEnabled(false);
  EXPECT_EQ(nameOf(Physics2D::OverlapPoint({20.f, 0.65f})), "none");
  EXPECT_EQ(rayNames(), (std::vector<std::string>{"flyer", "wall"}));
  zone.setEnabled(true);
  EXPECT_EQ(rayNames(), (std::vector<std::string>{"flyer", "wall", "zone"}));
}
