// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/physics/HingeJoint2D.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

// Drives bodies, forces, joints and colliders through the physics system in fixed steps and
// compares the outcome with values worked out by hand. The PhysicsScene fixture supplies the
// engine, and its steps() runs frames of exactly one fixed step, so the formulas can count steps.
// A test sets up its objects, steps, then reads both the body and its transform, since a dynamic
// body writes the transform but must also follow one that was moved from outside. The teardown
// test builds its own engines because it checks what happens when they go.
constexpr float kDt = Time::fixedDeltaTime;
constexpr float kG = 9.81f;

// One row of the push table. Each row gets the same push of 10 along x on a mass of 2, so the
// expected velocities differ only by mode and gravity.
struct PushCase {
  const char* name;
  ForceMode2D mode;
  float gravityScale;
  bool twoColliders;  // the mass is the body's, however many shapes it has
  Vec2 expected;      // velocity after one step
};

// A force gives F / m × dt and an impulse gives J / m: 10 / 2 = 5 units per second at once for the
// impulse, and that times one step for the force.
const PushCase kPushes[] = {
    {"ForceActsForOneStep", ForceMode2D::Force, 0.f, false, {10.f / 2.f * kDt, 0.f}},
    {"ForceWithGravity", ForceMode2D::Force, 1.f, false, {10.f / 2.f * kDt, -kG* kDt}},
    {"ForceOnACompoundBody", ForceMode2D::Force, 0.f, true, {10.f / 2.f * kDt, 0.f}},
    {"ImpulseActsAtOnce", ForceMode2D::Impulse, 0.f, false, {10.f / 2.f, 0.f}},
};

class Push : public PhysicsScene, public ::testing::WithParamInterface<PushCase> {};

}  // namespace

TEST_P(Push, GivesTheVelocityOfMassAndStep) {
  const PushCase& k = GetParam();
  GameObject& o = object("crate", {0.f, 0.f});
  o.AddComponent<CircleCollider2D>(0.5f);
  if (k.twoColliders) {
    // The lid has no body of its own, so its box joins the crate's body as a second shape. If
    // shapes added mass, the push would give less than the expected speed.
    GameObject& lid = engine.scene().createObject("lid", &o);
    lid.transform().setLocalPosition({0.f, 1.f});
    lid.AddComponent<BoxCollider2D>(Vec2{3.f, 0.5f});
  }
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.setMass(2.f);
  rb.setGravityScale(k.gravityScale);
  rb.AddForce({10.f, 0.f}, k.mode);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, k.expected.x, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, k.expected.y, 1e-5f);
  // The body drove its transform by one step of that velocity (Box2D integrates v first).
  EXPECT_NEAR(o.transform().position().x, k.expected.x * kDt, 1e-6f);
  steps(1);
  // Only x is compared, because in the gravity row y goes on growing.
  EXPECT_NEAR(rb.velocity().x, k.expected.x, 1e-5f) << "the force is gone after its step";
}

// The row names become part of the test names, so they must be unique and made of characters that
// gtest accepts, without spaces.
INSTANTIATE_TEST_SUITE_P(Modes, Push, ::testing::ValuesIn(kPushes),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

namespace {
// Pushes its body along its own x axis when it meets something tagged "FirePoint".
struct Launcher : Component {
  float force = 300.f;
  // Runs after the step's solve, so the force waits for the next one. The body has to sit on the
  // same object as this component.
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("FirePoint")) {
      gameObject().GetComponent<Rigidbody2D>()->AddForce(Vec2{transform().right().xy()} * force);
    }
  }
};
}  // namespace

TEST_F(PhysicsScene, AForceFromATriggerCallbackActsInTheNextStepOnly) {
  GameObject& muzzle = object("muzzle");
  muzzle.setTag("FirePoint");
  muzzle.AddComponent<CircleCollider2D>(0.5f).setIsTrigger(true);
  // A bullet made inside the muzzle's trigger, turned to fly up.
  GameObject& bullet = object("bullet");
  bullet.transform().setEulerZ(90.f);
  bullet.AddComponent<Launcher>();
  // Both shapes are triggers and overlap from the start, so the enter comes in the first step
  // without the bullet having to move.
  bullet.AddComponent<CircleCollider2D>(0.1f).setIsTrigger(true);
  auto& rb = bullet.AddComponent<Rigidbody2D>();
  rb.setGravityScale(0.f);
  rb.setMass(5.f);
  steps(1);  // the enter, after this step's solve
  EXPECT_EQ(rb.velocity(), (Vec2{}));
  steps(1);
  EXPECT_NEAR(rb.velocity().y, 300.f / 5.f * kDt, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 0.f, 1e-4f);
  steps(5);
  // Enter fires once and gravity is off, so five more steps must leave the velocity at that single
  // push.
  EXPECT_NEAR(rb.velocity().y, 300.f / 5.f * kDt, 1e-4f);
}

TEST_F(PhysicsScene, DynamicBodiesDriveTheirTransformsAndFollowTeleports) {
  GameObject& o = object("stone", {0.f, 0.f});
  o.AddComponent<CircleCollider2D>(0.25f);
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.setAngularDrag(0.f);
  steps(stepsFor(1.f));
  // Semi-implicit Euler: after n steps y = -g dt² n(n+1)/2.
  const auto n = static_cast<float>(stepsFor(1.f));
  EXPECT_NEAR(o.transform().position().y, -kG * kDt * kDt * n * (n + 1.f) / 2.f, 1e-3f);
  EXPECT_EQ(o.transform().position().xy(), rb.position());

  o.transform().setPosition({3.f, 3.f, 0.5f});
  // Read before the step, because the solve first adds one step of gravity and then moves the body
  // by the new velocity.
  const float vy = rb.velocity().y;
  steps(1);
  EXPECT_NEAR(rb.position().x, 3.f, 1e-5f);
  EXPECT_NEAR(rb.position().y, 3.f + (vy - kG * kDt) * kDt, 1e-4f) << "teleported, velocity kept";
  EXPECT_FLOAT_EQ(o.transform().position().z, 0.5f) << "depth is the transform's own";
}

TEST_F(PhysicsScene, KinematicBodiesMoveByTheirVelocityInDegreesPerSecond) {
  GameObject& wheel = object("wheel");
  wheel.AddComponent<CircleCollider2D>(1.f);
  auto& rb = wheel.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  rb.setVelocity({1.f, 0.f});
  rb.setAngularVelocity(-90.f);
  GameObject& post = object("post", {5.f, 5.f});
  post.AddComponent<BoxCollider2D>();
  post.AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
  steps(stepsFor(1.f));
  EXPECT_NEAR(wheel.transform().position().x, 1.f, 1e-4f);
  EXPECT_NEAR(wheel.transform().eulerZ(), -90.f, 1e-2f);
  // Box2D works in radians, so getting -90 back covers the conversion in both directions.
  EXPECT_NEAR(rb.angularVelocity(), -90.f, 1e-3f);
  EXPECT_EQ(post.transform().position().xy(), (Vec2{5.f, 5.f}));
}

TEST_F(PhysicsScene, SolidCollidersWithoutABodyStopFallingBodiesAndTriggersDoNot) {
  GameObject& ground = object("ground", {0.f, 0.f});
  ground.AddComponent<BoxCollider2D>(Vec2{20.f, 1.f});
  GameObject& mist = object("mist", {20.f, 0.f});
  mist.AddComponent<BoxCollider2D>(Vec2{4.f, 1.f}).setIsTrigger(true);
  GameObject& crate = object("crate", {0.f, 3.f});
  crate.AddComponent<BoxCollider2D>();
  crate.AddComponent<Rigidbody2D>();
  // The two columns stand 20 apart: the ground ends at x = 10 and the mist begins at 18, so
  // neither body can meet the other's floor.
  GameObject& ghost = object("ghost", {20.f, 3.f});
  ghost.AddComponent<BoxCollider2D>();
  ghost.AddComponent<Rigidbody2D>();
  steps(stepsFor(2.f));
  // The ground's top is at 0.5 and half the crate's height is 0.5, so its centre settles at 1.
  EXPECT_NEAR(crate.transform().position().y, 1.f, 0.03f) << "resting on the ground";
  // Two seconds of free fall from 3 end near -16.6, so passing -5 already rules out a stop at the
  // mist.
  EXPECT_LT(ghost.transform().position().y, -5.f) << "fell through the trigger";
  EXPECT_EQ(ground.transform().position().xy(), (Vec2{0.f, 0.f}));
}

TEST_F(PhysicsScene, AHingeHoldsItsPinAndItsMotorTurns) {
  GameObject& bob = object("bob", {1.f, 0.f});
  bob.AddComponent<CircleCollider2D>(0.1f);
  bob.AddComponent<Rigidbody2D>();
  auto& pin = bob.AddComponent<HingeJoint2D>();
  // The anchor is local to the bob: (1, 0) plus (-1, 0). With no connected body set, the joint
  // pins to the world.
  pin.setAnchor({-1.f, 0.f});  // the world's origin
  steps(stepsFor(0.5f));
  const Vec2 p = bob.transform().position().xy();
  EXPECT_LT(p.y, -0.3f) << "it swung down";
  EXPECT_NEAR(p.length(), 1.f, 0.01f) << "on its string";
  EXPECT_EQ(pin.connectedAnchor(), (Vec2{0.f, 0.f}));

  GameObject& hub = object("hub", {10.f, 0.f});
  hub.AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
  GameObject& arm = object("arm", {11.f, 0.f});
  arm.AddComponent<BoxCollider2D>(Vec2{2.f, 0.2f});
  // Without gravity only the motor turns the arm, so the angle follows from speed and time.
  arm.AddComponent<Rigidbody2D>().setGravityScale(0.f);
  auto& hinge = arm.AddComponent<HingeJoint2D>();
  hinge.setConnectedBody(hub.GetComponent<Rigidbody2D>());
  // Puts the pin at the arm's left end, (11, 0) plus (-1, 0), which is the hub's centre.
  hinge.setAnchor({-1.f, 0.f});
  hinge.setMotor(90.f, 1000.f);
  hinge.setUseMotor(true);
  // Setting the limits does not switch them on; that waits for setUseLimits below.
  hinge.setLimits(0.f, 60.f);
  steps(stepsFor(0.5f));
  // 90 degrees per second for half a second.
  EXPECT_NEAR(hinge.jointAngle(), 45.f, 1.f);
  EXPECT_NEAR(arm.transform().eulerZ(), 45.f, 1.f);
  hinge.setUseLimits(true);
  // Another second of motor would reach 135 degrees, so ending at 60 shows that the limit holds
  // against it.
  steps(stepsFor(1.f));
  EXPECT_NEAR(hinge.jointAngle(), 60.f, 1.f) << "stopped by the limit";
  const Vec2 end = arm.transform().position().xy();
  // The arm's centre keeps its distance of 1 from the pin even while the motor pushes against the
  // limit.
  EXPECT_NEAR((end - Vec2{10.f, 0.f}).length(), 1.f, 0.01f);

  // The hub going away takes the joint with it; the arm goes on alone.
  engine.Destroy(hub);
  steps(2);
  // The angle stood at 60 before, so 0 means that the joint is gone and not merely at rest.
  EXPECT_EQ(hinge.jointAngle(), 0.f);
}

TEST_F(PhysicsScene, ABodyLeavingHandsItsCollidersBackToTheirTransforms) {
  GameObject& cart = object("cart", {0.f, 0.f});
  Collider2D& shape = cart.AddComponent<BoxCollider2D>();
  auto& rb = cart.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  rb.setVelocity({2.f, 0.f});
  steps(stepsFor(1.f));
  EXPECT_EQ(shape.attachedRigidbody(), &rb);
  EXPECT_TRUE(shape.OverlapPoint({2.f, 0.f}));
  rb.setEnabled(false);
  // The velocity was still 2 when the body was switched off, so a collider that kept following it
  // would now be at x = 4.
  steps(stepsFor(1.f));
  EXPECT_EQ(shape.attachedRigidbody(), nullptr);
  EXPECT_TRUE(shape.OverlapPoint({2.f, 0.f})) << "stays where its transform is";
  cart.transform().setPosition(Vec2{-3.f, 0.f});
  // No step in between: without a body the shape is found where the transform was just put.
  EXPECT_TRUE(shape.OverlapPoint({-3.f, 0.f}));
  rb.setEnabled(true);  // made again, at rest
  steps(stepsFor(1.f));
  EXPECT_EQ(shape.attachedRigidbody(), &rb);
  // Had the old velocity of 2 come back, the box would have travelled to x = -1 and no longer
  // cover this point.
  EXPECT_TRUE(shape.OverlapPoint({-3.f, 0.f}));
}

TEST_F(PhysicsScene, ValuesGivenBeforeTheBodyExistsAreKept) {
  GameObject& o = object("late");
  o.SetActive(false);
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.setGravityScale(0.f);
  rb.setVelocity({0.f, 3.f});
  rb.AddForce({0.f, 1.f}, ForceMode2D::Impulse);
  // The impulse is held back until there is a body to act on, so only the velocity that was set
  // shows here.
  EXPECT_EQ(rb.velocity(), (Vec2{0.f, 3.f}));
  o.SetActive(true);
  steps(1);
  // 3 from the stored velocity plus 1 / 1 from the impulse on the default mass.
  EXPECT_NEAR(rb.velocity().y, 4.f, 1e-5f);

  LogCapture log;
  rb.setMass(0.f);
  // A mass of zero is refused with a log entry and the former value stays.
  EXPECT_EQ(rb.mass(), 1.f);
  EXPECT_TRUE(log.contains("mass")) << log.text();
}

TEST(PhysicsTeardown, ObjectsThatOutliveTheSystemLetGoSafely) {
  {
    Engine engine;
    engine.addSystem<PhysicsSystem>();
    // Kept across screen loads, so freed after the systems when the engine goes.
    GameObject& keeper = engine.scene().createObject("keeper");
    engine.scene().DontDestroyOnLoad(keeper);
    keeper.AddComponent<CircleCollider2D>();
    keeper.AddComponent<Rigidbody2D>();
    keeper.AddComponent<HingeJoint2D>();
    // One step runs first, so the body, shape and joint have been through the simulation before
    // the engine is torn down.
    engine.step(Time::fixedDeltaTime);
  }
  // Without a physics system the queries find nothing.
  Engine bare;
  bare.scene().createObject("lonely").AddComponent<CircleCollider2D>();
  // The static queries have no system to ask here, so they answer with nothing found and the
  // default gravity.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, 5.f).empty());
  EXPECT_FALSE(Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f}));
  EXPECT_EQ(Physics2D::gravity(), PhysicsSystem::kDefaultGravity);
}
