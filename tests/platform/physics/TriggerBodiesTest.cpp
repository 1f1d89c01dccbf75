// SPDX-License-Identifier: MIT
// Rigid bodies whose colliders are all triggers (the player's projectiles) keep their shapes
// out of Box2D's broad phase. They must still move exactly as Box2D moves a body that carries
// those shapes, and be found by every query where their body stands.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

struct Shot {
  Vec2 offset;  // of the circle's child object, from the body's object
  float radius;
};

struct MotionCase {
  const char* name;
  std::vector<Shot> shapes;
  float mass = 1.f;
  float gravityScale = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  Vec2 velocity{};
  float spin = 0.f;               // degrees per second
  Vec2 push{};                    // a force for the first step
  float growth = 0.f;             // added to the first circle's radius before each step
  bool becomesKinematic = false;  // turned kinematic and back to dynamic on the way
};

const MotionCase kMotions[] = {
    {.name = "ABulletPushedOnce",
     .shapes = {{{0.f, 0.f}, 0.1f}},
     .mass = 0.3f,
     .gravityScale = 0.f,
     .freezeRotation = true,
     .push = {3000.f, 400.f}},
    {.name = "ASpinningBodyWithShapesOffItsCentre",
     .shapes = {{{0.5f, 0.2f}, 0.2f}, {{-0.3f, 0.4f}, 0.35f}},
     .mass = 2.f,
     .drag = 0.3f,
     .angularDrag = 0.1f,
     .velocity = {1.f, 2.f},
     .spin = 200.f},
    {.name = "AFlameGrowingWhileItTurns",
     .shapes = {{{0.25f, 0.f}, 0.1f}},
     .mass = 0.5f,
     .gravityScale = 0.f,
     .drag = 0.1f,
     .angularDrag = 0.f,
     .velocity = {4.f, 0.f},
     .spin = 90.f,
     .growth = 0.02f},
    {.name = "ABodyChangingItsType",
     .shapes = {{{0.4f, -0.1f}, 0.3f}, {{0.f, 0.3f}, 0.1f}},
     .mass = 1.5f,
     .velocity = {-1.f, 3.f},
     .spin = -120.f,
     .becomesKinematic = true},
};

class Motion : public PhysicsScene, public ::testing::WithParamInterface<MotionCase> {};

// A body that carries its shapes itself, as sensor fixtures, with its mass data scaled to
// its mass after each change: what the physics system would do without shape holders.
class ReferenceBody {
 public:
  explicit ReferenceBody(const MotionCase& k) : world_(b2Vec2(0.f, -9.81f)) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    body_ = world_.CreateBody(&def);
    body_->SetGravityScale(k.gravityScale);
    body_->SetLinearDamping(k.drag);
    body_->SetAngularDamping(k.angularDrag);
    body_->SetFixedRotation(k.freezeRotation);
    body_->SetLinearVelocity({k.velocity.x, k.velocity.y});
    body_->SetAngularVelocity(k.spin * kDegToRad);
    if (k.push != Vec2{}) body_->ApplyForceToCenter({k.push.x, k.push.y}, true);
    for (const Shot& s : k.shapes) fixtures_.push_back(make(s.offset, s.radius));
    applyMass(k.mass);
  }

  void regrow(const Shot& first, float radius, float mass) {
    body_->DestroyFixture(fixtures_[0]);
    fixtures_[0] = make(first.offset, radius);
    applyMass(mass);
  }
  void setType(b2BodyType type, float mass) {
    body_->SetType(type);
    applyMass(mass);
  }
  void step() {
    world_.Step(Time::fixedDeltaTime, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
  }
  const b2Body& body() const { return *body_; }

 private:
  b2Fixture* make(Vec2 offset, float radius) {
    b2CircleShape circle;
    circle.m_p = {offset.x, offset.y};
    circle.m_radius = radius;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1.f;
    def.isSensor = true;
    def.filter.maskBits = 0;
    return body_->CreateFixture(&def);
  }
  void applyMass(float mass) {
    if (body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    md.I *= mass / md.mass;
    md.mass = mass;
    body_->SetMassData(&md);
  }

  b2World world_;
  b2Body* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace

TEST_P(Motion, IsBitForBitThatOfABodyCarryingItsShapes) {
  const MotionCase& k = GetParam();
  GameObject& shot = object("shot");
  std::vector<CircleCollider2D*> circles;
  for (std::size_t i = 0; i < k.shapes.size(); ++i) {
    GameObject& part = engine.scene().createObject("part" + std::to_string(i), &shot);
    part.transform().setLocalPosition(k.shapes[i].offset);
    auto& c = part.AddComponent<CircleCollider2D>(k.shapes[i].radius);
    c.setIsTrigger(true);
    circles.push_back(&c);
  }
  auto& rb = shot.AddComponent<Rigidbody2D>();
  rb.setGravityScale(k.gravityScale);
  rb.setDrag(k.drag);
  rb.setAngularDrag(k.angularDrag);
  rb.setFreezeRotation(k.freezeRotation);
  rb.setVelocity(k.velocity);
  rb.setAngularVelocity(k.spin);
  if (k.push != Vec2{}) rb.AddForce(k.push);
  rb.setMass(k.mass);
  ReferenceBody reference(k);

  constexpr int kSteps = 60;
  float radius = k.shapes[0].radius;
  for (int i = 0; i < kSteps; ++i) {
    if (k.growth != 0.f && i > 0) {
      radius += k.growth;
      circles[0]->setRadius(radius);
      reference.regrow(k.shapes[0], radius, k.mass);
    }
    if (k.becomesKinematic && (i == kSteps / 3 || i == kSteps / 2)) {
      const bool kinematic = i == kSteps / 3;
      rb.setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
      reference.setType(kinematic ? b2_kinematicBody : b2_dynamicBody, k.mass);
    }
    steps(1);
    reference.step();
    const b2Body& r = reference.body();
    ASSERT_EQ(rb.position().x, r.GetPosition().x) << "step " << i;
    ASSERT_EQ(rb.position().y, r.GetPosition().y) << "step " << i;
    ASSERT_EQ(rb.rotation(), r.GetAngle() * kRadToDeg) << "step " << i;
    ASSERT_EQ(rb.velocity().x, r.GetLinearVelocity().x) << "step " << i;
    ASSERT_EQ(rb.velocity().y, r.GetLinearVelocity().y) << "step " << i;
  }
  // It did move, and its shapes went along.
  EXPECT_NE(rb.position(), (Vec2{}));
  const Vec2 first = circles[0]->transform().position().xy();
  EXPECT_TRUE(circles[0]->OverlapPoint(first));
}

INSTANTIATE_TEST_SUITE_P(Bodies, Motion, ::testing::ValuesIn(kMotions),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, QueriesFindATriggerBodyWhereTheStepTookIt) {
  GameObject& flyer = object("flyer", {0.f, 0.f});
  flyer.AddComponent<CircleCollider2D>(0.25f).setIsTrigger(true);
  auto& rb = flyer.AddComponent<Rigidbody2D>();
  rb.setGravityScale(0.f);
  rb.setVelocity({5.f, 0.f});
  object("post", {10.f, 0.f}).AddComponent<BoxCollider2D>();
  steps(stepsFor(1.f));  // some 5 units along
  const Vec2 at = flyer.transform().position().xy();
  ASSERT_GT(at.x, 4.5f);

  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr) << "not where it started";
  ASSERT_NE(Physics2D::OverlapPoint(at), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint(at)->gameObject().name(), "flyer");
  const std::vector<Collider2D*> near = Physics2D::OverlapCircleAll(at + Vec2{0.5f, 0.f}, 0.3f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject().name(), "flyer");
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.f).empty());

  const RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "flyer");
  EXPECT_NEAR(hit.distance, at.x - 0.25f, 1e-4f);
  const std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider->gameObject().name(), "post");
  // From inside it, the ray hits it at once.
  EXPECT_EQ(Physics2D::Raycast(at, {0.f, 1.f}).distance, 0.f);

  // Teleported by its transform: found at once where it was put.
  flyer.transform().setPosition(Vec2{-20.f, 3.f});
  ASSERT_NE(Physics2D::OverlapPoint({-20.f, 3.f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
}

TEST_F(PhysicsScene, ABodyThatGainsASolidColliderCollidesAndOneThatLosesItPassesThrough) {
  // A floor, a trigger band above it, and a falling body that carries only a trigger.
  object("floor", {0.f, -3.f}).AddComponent<BoxCollider2D>(Vec2{20.f, 1.f});
  GameObject& band = logged("band", {0.f, -1.f});
  band.AddComponent<BoxCollider2D>(Vec2{20.f, 0.5f}).setIsTrigger(true);
  GameObject& crate = logged("crate", {0.f, 0.f});
  crate.AddComponent<CircleCollider2D>(0.2f).setIsTrigger(true);
  auto& rb = crate.AddComponent<Rigidbody2D>();
  GameObject& shell = engine.scene().createObject("shell", &crate);
  auto& hull = shell.AddComponent<CircleCollider2D>(0.25f);
  hull.setIsTrigger(true);

  // Now solid: the crate lands on the floor, its trigger still meeting the band on the way.
  hull.setIsTrigger(false);
  steps(stepsFor(3.f));
  EXPECT_NEAR(crate.transform().position().y, -2.5f + 0.25f, 0.05f) << "resting on the floor";
  EXPECT_NE(std::find(journal.begin(), journal.end(), "band>crate"), journal.end());
  EXPECT_NEAR(rb.velocity().y, 0.f, 1e-3f);

  // A trigger again: the whole body is triggers once more and falls through.
  hull.setIsTrigger(true);
  rb.WakeUp();
  steps(stepsFor(1.f));
  EXPECT_LT(crate.transform().position().y, -4.f);
}
