// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "PhysicsScene.h"
#include "platform/physics/ShapesOverlap.h"

using namespace platform;
using physics_test::Journal;
using physics_test::PhysicsScene;
using physics_test::TriggerLog;

namespace {

// What places an object: its transform alone, or a rigid body of a type (moved here by the
// transform all the same, which is how transform-driven game objects behave).
enum class Carrier { Transform, Static, Kinematic, Dynamic };
// Each shape is centred on its object and reaches 1 unit along the axes, so the crossing positions
// suit them all: a 0.25 circle is inside at 0 and well clear at -5 or 5.
enum class Shape { Circle, Box, Polygon };

// Transform adds no body at all, leaving the collider to follow its object alone. Zero gravity
// matters for the Dynamic rows: at 9.81 units/s² a body would drop about 11 units in a 1.5 s rest
// and leave the zone by itself.
void carry(GameObject& o, Carrier c) {
  if (c == Carrier::Transform) return;
  const RigidbodyType2D type = c == Carrier::Static      ? RigidbodyType2D::Static
                               : c == Carrier::Kinematic ? RigidbodyType2D::Kinematic
                                                         : RigidbodyType2D::Dynamic;
  o.AddComponent<Rigidbody2D>(type).setGravityScale(0.f);
}

// The switch must cover each enumerator, because the pointer it sets is dereferenced right after
// it.
Collider2D& addShape(GameObject& o, Shape s, bool trigger) {
  Collider2D* c = nullptr;
  switch (s) {
    case Shape::Circle:
      c = &o.AddComponent<CircleCollider2D>(1.f);
      break;
    case Shape::Box:
      c = &o.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f});
      break;
    case Shape::Polygon: {
      // Corners run counter-clockwise from the left one. The diamond fills only half of the 2 by 2
      // box but still holds a small circle at its centre.
      const Vec2 diamond[] = {{-1.f, 0.f}, {0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}};
      c = &o.AddComponent<PolygonCollider2D>(diamond);
      break;
    }
  }
  c->setIsTrigger(trigger);
  return *c;
}

struct CrossingCase {
  const char* name;
  Carrier zone;
  Carrier walker;
  // The zone is a trigger in every row, so this picks between a trigger meeting a solid collider
  // and two triggers meeting. Both kinds must report alike.
  bool walkerIsTrigger;
  Shape zoneShape;
};

// Box2D itself reports sensor contacts only when one body is dynamic and awake; every row
// here must report all the same, also after the bodies have rested long enough to sleep.
const CrossingCase kCrossings[] = {
    {"TransformWalkerTransformZone", Carrier::Transform, Carrier::Transform, false, Shape::Box},
    {"TriggerWalkerTransformZone", Carrier::Transform, Carrier::Transform, true, Shape::Circle},
    {"TransformWalkerPolygonZone", Carrier::Transform, Carrier::Transform, false, Shape::Polygon},
    {"StaticWalkerStaticZone", Carrier::Static, Carrier::Static, false, Shape::Box},
    {"KinematicWalkerStaticZone", Carrier::Static, Carrier::Kinematic, false, Shape::Circle},
    {"KinematicWalkerKinematicZone", Carrier::Kinematic, Carrier::Kinematic, true, Shape::Box},
    {"DynamicWalkerTransformZone", Carrier::Transform, Carrier::Dynamic, false, Shape::Polygon},
    {"DynamicWalkerDynamicZone", Carrier::Dynamic, Carrier::Dynamic, false, Shape::Box},
};

class Crossing : public PhysicsScene, public ::testing::WithParamInterface<CrossingCase> {};

}  // namespace

// Moves the walker by its transform from one side to the inside and out on the other, twice, with
// a long rest before each move. Comparing the whole journal catches missing calls, repeated calls
// and a wrong order at once.
TEST_P(Crossing, EntersAndLeavesExactlyOncePerCrossingEvenAfterLongRests) {
  const CrossingCase& k = GetParam();
  GameObject& zone = logged("zone", {0.f, 0.f});
  addShape(zone, k.zoneShape, true);
  carry(zone, k.zone);
  GameObject& walker = logged("walker", {-5.f, 0.f});
  walker.AddComponent<CircleCollider2D>(0.25f).setIsTrigger(k.walkerIsTrigger);
  carry(walker, k.walker);
  const int rest = stepsFor(1.5f);  // well past Box2D's time to sleep

  // Resting before the first move lets the bodies fall asleep, so the first enter already has to
  // be noticed without Box2D's own contact reports.
  steps(rest);
  EXPECT_TRUE(journal.empty());
  for (int crossing = 0; crossing < 2; ++crossing) {
    // A jump, not a glide: from -5 in the first round and from 5 in the second, where the previous
    // leave put the walker. A single step must be enough to find the overlap.
    walker.transform().setPosition(Vec2{0.f, 0.f});
    steps(1);
    // An entry is the listener's label, > for an enter or < for a leave, then the other object's
    // name. The zone's side is called before the walker's.
    EXPECT_EQ(journal, (Journal{"zone>walker", "walker>zone"})) << "crossing " << crossing;
    journal.clear();
    // While inside, neither a repeated enter nor a leave may come, even once the bodies stop being
    // simulated.
    steps(rest);
    EXPECT_TRUE(journal.empty()) << "resting inside, crossing " << crossing;
    walker.transform().setPosition(Vec2{5.f, 0.f});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone<walker", "walker<zone"})) << "crossing " << crossing;
    journal.clear();
    steps(rest);
    EXPECT_TRUE(journal.empty()) << "resting outside, crossing " << crossing;
  }
}

INSTANTIATE_TEST_SUITE_P(Carriers, Crossing, ::testing::ValuesIn(kCrossings),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) {
                           // The row's name becomes part of the test's name, so names must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(PhysicsScene, BodiesMovedByThePhysicsStepCrossOnce) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  // A kinematic walker at 2 units/s crosses the 2-unit zone in about a second.
  GameObject& walker = logged("walker", {-3.f, 0.f});
  walker.AddComponent<CircleCollider2D>(0.25f);
  // With radius 0.25 against a zone reaching from -1 to 1, it touches from x = -1.25 (0.875 s) to
  // x = 1.25 (2.125 s). After 3 s it stands near x = 3, clear of the zone.
  walker.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).setVelocity({2.f, 0.f});
  // A dynamic stone falls through a trigger band below it.
  GameObject& band = logged("band", {10.f, -3.f});
  band.AddComponent<BoxCollider2D>(Vec2{4.f, 0.5f}).setIsTrigger(true);
  GameObject& stone = logged("stone", {10.f, 0.f});
  stone.AddComponent<CircleCollider2D>(0.2f);
  // Left at normal gravity, the stone meets the band's top at y = -2.55 after about 0.7 s and is
  // out below it at y = -3.45 a little over 0.1 s later.
  stone.AddComponent<Rigidbody2D>();

  steps(stepsFor(3.f));
  // Two unrelated pairs share the journal, so their entries are counted one by one rather than
  // compared as one fixed sequence.
  auto count = [&](const std::string& e) { return std::count(journal.begin(), journal.end(), e); };
  for (const char* e : {"zone>walker", "walker>zone", "zone<walker", "walker<zone", "band>stone", "stone>band",
                        "band<stone", "stone<band"}) {
    EXPECT_EQ(count(e), 1) << e;
  }
  // A missing enter makes find return end(), which is not less than anything here, so the check
  // fails. A missing leave would pass this check but is caught by the count above.
  EXPECT_LT(std::find(journal.begin(), journal.end(), "zone>walker"),
            std::find(journal.begin(), journal.end(), "zone<walker"));
  EXPECT_LT(std::find(journal.begin(), journal.end(), "band>stone"),
            std::find(journal.begin(), journal.end(), "band<stone"));
  EXPECT_GT(walker.transform().position().x, 2.f);  // the body drove its transform
}

TEST_F(PhysicsScene, EveryComponentOfBothObjectsIsCalledInCreationOrder) {
  GameObject& zone = logged("zone");
  // A second listener on the zone, after the one that logged() gives it. On the walker the
  // collider sits between the two listeners, so the order must hold across other components too.
  zone.AddComponent<TriggerLog>(journal, "zone2");
  zone.AddComponent<CircleCollider2D>(1.f).setIsTrigger(true);
  GameObject& walker = logged("walker", {5.f, 0.f});
  walker.AddComponent<BoxCollider2D>();
  walker.AddComponent<TriggerLog>(journal, "walker2");
  steps(1);
  walker.transform().setPosition(Vec2{0.5f, 0.f});
  steps(1);
  // All of the zone's listeners are called before the first of the walker's; creation order counts
  // only within one object.
  EXPECT_EQ(journal, (Journal{"zone>walker", "zone2>walker", "walker>zone", "walker2>zone"}));
}

namespace {
// Listens to leaves only, through a base class of its own.
class LeaveLog : public Component {
 public:
  // The journal is held by reference, so it must outlive the component.
  LeaveLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  // With no enter hook overridden, an enter must pass through this component without leaving a
  // trace.
  void OnTriggerExit2D(Collider2D& other) override { journal_.push_back(label_ + "<" + other.gameObject().name()); }

 private:
  Journal& journal_;
  std::string label_;
};
// Declares no hook itself, so its leave call can only arrive through the override in its base.
class InheritedLeaveLog : public LeaveLog {
 public:
  using LeaveLog::LeaveLog;
};
}  // namespace

// Uses object() rather than logged(), so nothing records enters and the journal must stay empty
// until the walker leaves.
TEST_F(PhysicsScene, ComponentsWithOnlySomeTriggerHooksOrInheritedOnesAreCalled) {
  GameObject& zone = object("zone");
  zone.AddComponent<CircleCollider2D>(1.f).setIsTrigger(true);
  zone.AddComponent<InheritedLeaveLog>(journal, "heir");
  GameObject& walker = object("walker", {5.f, 0.f});
  walker.AddComponent<BoxCollider2D>();
  walker.AddComponent<LeaveLog>(journal, "walker");
  steps(1);
  walker.transform().setPosition(Vec2{0.5f, 0.f});
  steps(1);
  EXPECT_TRUE(journal.empty());
  walker.transform().setPosition(Vec2{5.f, 0.f});
  steps(1);
  EXPECT_EQ(journal, (Journal{"heir<walker", "walker<zone"}));
}

TEST_F(PhysicsScene, AColliderOnAChildOfABodyCallsTheChildAndTheBodyObject) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  GameObject& ship = logged("ship", {-5.f, 0.f});
  ship.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  GameObject& hull = engine.scene().createObject("hull", &ship);
  // An offset of 1 puts the hull at x = -4 while the ship is at -5, outside the zone. With the
  // ship at -1 the hull is at 0, in the zone's middle.
  hull.transform().setLocalPosition({1.f, 0.f});
  hull.AddComponent<TriggerLog>(journal, "hull");
  hull.AddComponent<CircleCollider2D>(0.25f);
  steps(1);
  // The ship at -1 puts the hull (and only the hull) inside.
  ship.transform().setPosition(Vec2{-1.f, 0.f});
  steps(1);
  // The zone hears once, and is told of the collider's own object, not the body's. On the other
  // side the child is called first, then the object holding the body.
  EXPECT_EQ(journal, (Journal{"zone>hull", "hull>zone", "ship>zone"}));
}

// The walker leaves one trigger and enters another in a single jump. The two zones stand 3 units
// apart so that they don't overlap and report each other.
TEST_F(PhysicsScene, LeavesComeBeforeEntersWithinAStep) {
  GameObject& a = logged("a", {0.f, 0.f});
  a.AddComponent<BoxCollider2D>().setIsTrigger(true);
  GameObject& b = logged("b", {3.f, 0.f});
  b.AddComponent<BoxCollider2D>().setIsTrigger(true);
  GameObject& walker = logged("walker", {0.f, 0.f});
  walker.AddComponent<CircleCollider2D>(0.2f);
  steps(1);
  journal.clear();
  walker.transform().setPosition(Vec2{3.f, 0.f});
  steps(1);
  EXPECT_EQ(journal, (Journal{"a<walker", "walker<a", "b>walker", "walker>b"}));
}

// Everything here overlaps something, yet no pair qualifies: rock and pebble are both solid, and
// the crate's colliders belong to one body. The crate stands 10 units off so that it cannot meet
// the rock.
TEST_F(PhysicsScene, SolidPairsAndCollidersOfOneObjectOrBodyNeverReport) {
  GameObject& rock = logged("rock");
  rock.AddComponent<BoxCollider2D>();
  GameObject& pebble = logged("pebble", {0.2f, 0.f});
  pebble.AddComponent<CircleCollider2D>();
  // A trigger beside a solid collider on the same object, and on a child of the same body.
  GameObject& crate = logged("crate", {10.f, 0.f});
  crate.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<CircleCollider2D>().setIsTrigger(true);
  // The lid has no rigid body of its own, so its collider belongs to the crate's body although it
  // sits on another object.
  GameObject& lid = engine.scene().createObject("lid", &crate);
  lid.AddComponent<TriggerLog>(journal, "lid");
  lid.AddComponent<CircleCollider2D>().setIsTrigger(true);
  steps(5);
  EXPECT_EQ(journal, Journal{});
}

TEST_F(PhysicsScene, ScaleAppliesToTheShapeAndFollowsChanges) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f}).setIsTrigger(true);
  // Scaled by 4, the unit box reaches x = 2 and covers the walker, whose circle spans 1.4 to 1.6.
  // Back at scale 1 it reaches only 0.5, so the walker is left outside without having moved.
  zone.transform().setLocalScale({4.f, 1.f, 1.f});
  GameObject& walker = logged("walker", {1.5f, 0.f});
  walker.AddComponent<CircleCollider2D>(0.1f);
  steps(1);
  EXPECT_EQ(journal, (Journal{"zone>walker", "walker>zone"}));
  journal.clear();
  zone.transform().setLocalScale({1.f, 1.f, 1.f});
  steps(1);
  EXPECT_EQ(journal, (Journal{"zone<walker", "walker<zone"}));
}

TEST_F(PhysicsScene, DeactivationDropsOverlapsSilentlyAndReactivationEntersAgain) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  GameObject& walker = logged("walker");
  Collider2D& body = walker.AddComponent<CircleCollider2D>(0.25f);
  steps(1);
  ASSERT_EQ(journal.size(), 2u);
  journal.clear();

  walker.SetActive(false);
  steps(3);
  EXPECT_TRUE(journal.empty()) << "no leave on deactivation";
  walker.SetActive(true);
  steps(3);
  // Deactivation forgot the pair, so the same standing overlap counts as new and gives a full
  // enter on both sides.
  EXPECT_EQ(journal, (Journal{"zone>walker", "walker>zone"}));
  journal.clear();

  body.setEnabled(false);
  steps(3);
  EXPECT_TRUE(journal.empty()) << "no leave when the collider is disabled";
  body.setEnabled(true);
  steps(1);
  EXPECT_EQ(journal, (Journal{"zone>walker", "walker>zone"}));
  journal.clear();

  // The zone goes away, the walker leaves meanwhile: nothing is owed when it comes back.
  zone.SetActive(false);
  // Moving while the zone is inactive means the old overlap is gone before the zone returns. Had
  // the pair been kept, a leave would show up here.
  walker.transform().setPosition(Vec2{5.f, 0.f});
  steps(2);
  zone.SetActive(true);
  steps(2);
  EXPECT_TRUE(journal.empty());
}

namespace {
// Destroys whatever enters; optionally deactivates its own object instead.
struct Bouncer : Component {
  bool deactivateSelf = false;
  // The destroyed object lingers until the frame ends, so later fixed steps of the same frame can
  // still come across it.
  void OnTriggerEnter2D(Collider2D& other) override {
    if (deactivateSelf) {
      gameObject().SetActive(false);
    } else {
      Destroy(other.gameObject());
    }
  }
};
}  // namespace

TEST_F(PhysicsScene, ACallbackThatDestroysTheOtherSideStopsItsCallbacks) {
  GameObject& zone = object("zone");
  // The log is added before the Bouncer, so each enter is written down before the walker is
  // destroyed.
  zone.AddComponent<TriggerLog>(journal, "zone");
  zone.AddComponent<Bouncer>();
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  logged("w1", {5.f, 0.f}).AddComponent<CircleCollider2D>(0.25f);
  logged("w2", {5.f, 1.f}).AddComponent<CircleCollider2D>(0.25f);
  steps(1);
  engine.scene().find("w1")->transform().setPosition(Vec2{0.f, 0.f});
  engine.scene().find("w2")->transform().setPosition(Vec2{0.f, 0.5f});
  // One frame of three fixed steps: the walkers stay pending destruction for all of them.
  engine.step(3 * kStep);
  // No "w1>zone" or "w2>zone": once the zone's callback destroys a walker, the walker's own
  // listener is skipped. The two later steps of the frame must not report the pending walkers
  // again either.
  EXPECT_EQ(journal, (Journal{"zone>w1", "zone>w2"}));
  EXPECT_EQ(engine.scene().find("w1"), nullptr);
  journal.clear();
  steps(3);
  EXPECT_TRUE(journal.empty());
  // The pairs themselves must be dropped, not merely kept quiet.
  EXPECT_EQ(physics.overlapCount(), 0u);
}

TEST_F(PhysicsScene, ACallbackThatDeactivatesItsObjectStopsTheRestOfTheCall) {
  GameObject& zone = object("zone");
  // Here the Bouncer comes first, so the zone is already inactive when its log's turn comes. An
  // empty journal shows that both the log and the walker's side were skipped.
  zone.AddComponent<Bouncer>().deactivateSelf = true;
  zone.AddComponent<TriggerLog>(journal, "zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  logged("walker").AddComponent<CircleCollider2D>(0.25f);
  steps(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(zone.activeSelf());
  zone.SetActive(true);
  steps(1);
  EXPECT_FALSE(zone.activeSelf()) << "re-entered once more on reactivation";
}

TEST_F(PhysicsScene, DestroyedObjectsGetNoLeave) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  GameObject& walker = logged("walker");
  walker.AddComponent<CircleCollider2D>(0.25f);
  steps(1);
  journal.clear();
  engine.Destroy(walker);
  steps(3);
  EXPECT_TRUE(journal.empty());
  // Only the zone's collider is still registered.
  EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(PhysicsScene, NoFixedStepAtTimeScaleZeroMeansNoCallbacks) {
  GameObject& zone = logged("zone");
  zone.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}).setIsTrigger(true);
  GameObject& walker = logged("walker", {5.f, 0.f});
  walker.AddComponent<CircleCollider2D>(0.25f);
  steps(1);
  // Frames still run at scale zero but contain no fixed step, so the moved walker goes unnoticed.
  // The scale is a static shared beyond this test, and the last step needs it back at 1.
  Time::timeScale = 0.f;
  walker.transform().setPosition(Vec2{0.f, 0.f});
  steps(20);
  EXPECT_TRUE(journal.empty());
  Time::timeScale = 1.f;
  steps(1);
  EXPECT_EQ(journal, (Journal{"zone>walker", "walker>zone"}));
}

// Both sides must treat an exact tie alike: b2CollideCircles counts circles at precisely the
// touching distance as touching.
TEST(ShapesOverlap, TwoCirclesMeetExactlyWhenBox2DsManifoldSaysSo) {
  // Circles placed at random, many of them touching to within a few rounding steps, on turned
  // bodies: the overlap test must give Box2D's own answer every time, ties included.
  std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases every run
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  int touching = 0;
  for (int i = 0; i < 100000; ++i) {
    b2CircleShape a;
    b2CircleShape b;
    a.m_radius = 0.05f + std::abs(unit(random));
    b.m_radius = 0.05f + std::abs(unit(random));
    a.m_p = {unit(random), unit(random)};
    b.m_p = {unit(random), unit(random)};
    b2Transform xfA;
    b2Transform xfB;
    xfA.Set({10.f * unit(random), 10.f * unit(random)}, 3.f * unit(random));
    const b2Vec2 centreA = b2Mul(xfA, a.m_p);
    // Put b's centre at the touching distance from a's, give or take a few ulps.
    const float angle = 3.14159f * unit(random);
    // i % 9 - 4 runs from -4 to 4, so the factor goes from 1 - 4e-7 to 1 + 4e-7 in steps near
    // float's resolution at 1. One case in nine aims at the exact touching distance.
    const float gap = (a.m_radius + b.m_radius) * (1.f + static_cast<float>(i % 9 - 4) * 1e-7f);
    const b2Vec2 centreB = centreA + gap * b2Vec2(std::cos(angle), std::sin(angle));
    xfB.Set({0.f, 0.f}, 3.f * unit(random));
    // Solves for the position: a point's world place is its rotated local place plus p, so
    // subtracting the rotated centre lands b's centre on centreB up to rounding. The rotation must
    // be set first.
    xfB.p = centreB - b2Mul(xfB.q, b.m_p);
    b2Manifold m;
    b2CollideCircles(&m, &a, xfA, &b, xfB);
    touching += m.pointCount > 0 ? 1 : 0;
    ASSERT_EQ(platform::shapesOverlap(a, xfA, b, xfB), m.pointCount > 0) << "case " << i;
  }
  // Both answers came up often.
  EXPECT_GT(touching, 20000);
  // Bounds of 20% and 80% keep the comparison meaningful; if nearly all cases gave one answer, a
  // test returning a constant could almost agree.
  EXPECT_LT(touching, 80000);
}
