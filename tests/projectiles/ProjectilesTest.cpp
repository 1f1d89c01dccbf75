// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "ProjectileWorld.h"
#include "context/FakeParts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TempFolder.h"

using namespace projectiletest;
using deckguard::screens::ProjectileContent;
using deckguard::screens::ProjectileTemplates;
using platform::Ref;

namespace {

// ---- the area hit ----

struct FallOff {
  int damage;
  float distance;
  float radius;
  int expected;
};

TEST(AreaHit, DamageFallsOffTowardTheEdgeWithIntegerDivision) {
  // For a radius of 2 the bands end at 0.8 and about 1.33, so 30 damage gives 30 at 0.7, 15 at 1.2
  // and 10 at 1.9. A distance right on a border belongs to the weaker band.
  const FallOff cases[] = {
      {20, 0.3f, 1.f, 20},
      {20, 0.5f, 1.f, 10},
      {20, 0.9f, 1.f, 6},
      // The bands end below radius / 2.5 and radius / 1.5.
      {20, 0.4f, 1.f, 10},
      {20, 1.f / 1.5f, 1.f, 6},
      {20, 0.f, 1.f, 20},
      // Truncated: a third of 5 is 1, of 2 is 0; half of 5 is 2.
      {5, 0.9f, 1.f, 1},
      {2, 0.9f, 1.f, 0},
      {5, 0.5f, 1.f, 2},
      {30, 0.7f, 2.f, 30},
      {30, 1.2f, 2.f, 15},
      {30, 1.9f, 2.f, 10},
  };
  for (const FallOff& c : cases) {
    EXPECT_EQ(Projectile::damageAtDistance(c.damage, c.distance, c.radius), c.expected)
        << c.damage << " at " << c.distance << " of " << c.radius;
  }
}

// A projectile that stays where it is made, for calling the area hit by hand.
Projectile& probe(ProjectileWorld& w, int damage, float radius) {
  // The tests that use the probe never step the engine, so it does not fly; RadiusCall_Weapon does
  // its work at once, with the damage and radius set here.
  auto& b = w.engine.scene().createObject("Probe").AddComponent<Projectile>();
  b.bulletDamage = damage;
  b.damageRadius = radius;
  return b;
}

TEST(AreaHit, MonstersInTheCircleLoseFullHalfAndAThirdByDistance) {
  ProjectileWorld w;
  // The circle lies round the shared shot target, not round the probe, so all the distances below
  // are measured from (1, 1).
  w.battle().shotTarget = {1.f, 1.f, 0.f};
  MonsterController& near = w.monster({1.3f, 1.f});
  MonsterController& middle = w.monster({1.f, 0.5f});
  // 0.9 * sqrt(0.5) on each axis puts this monster 0.9 away along the diagonal, in the outer band:
  // a third of 20, truncated, is 6.
  MonsterController& edge = w.monster({1.f - 0.9f * std::sqrt(0.5f), 1.f - 0.9f * std::sqrt(0.5f)});
  MonsterController& outside = w.monster({2.3f, 1.f});
  // A monster with a second trigger tagged "Monster" on a part of it is hit once per trigger.
  MonsterController& twoParts = w.monster({0.7f, 1.f});
  // The part has no position of its own, so both triggers lie 0.3 from the centre and each costs
  // the full 20.
  GameObject& part = w.engine.scene().createObject("Shell", &twoParts.gameObject());
  part.setTag("Monster");
  part.AddComponent<platform::CircleCollider2D>(0.05f).setIsTrigger(true);

  const int before = w.manager->bulletID;
  probe(w, 20, 1.f).RadiusCall_Weapon();
  EXPECT_FLOAT_EQ(near.health(), 80.f);
  EXPECT_FLOAT_EQ(middle.health(), 90.f);
  EXPECT_FLOAT_EQ(edge.health(), 94.f);
  EXPECT_FLOAT_EQ(outside.health(), 100.f);
  EXPECT_FLOAT_EQ(twoParts.health(), 60.f);
  // One call takes one number, however many monsters it hits.
  EXPECT_EQ(w.manager->bulletID, before + 1);
}

TEST(AreaHit, EveryHitTakesANewBlastNumberEvenWithNoMonsterInReach) {
  ProjectileWorld w;
  w.battle().shotTarget = {5.f, 5.f, 0.f};
  Projectile& b = probe(w, 20, 1.f);
  const int before = w.manager->bulletID;
  b.RadiusCall_Weapon();
  b.RadiusCall_Weapon();
  EXPECT_EQ(w.manager->bulletID, before + 2);
}

TEST(AreaHit, KillsOfOneShotMakeAMultiKillAndKillsOfTwoShotsDoNot) {
  {
    ProjectileWorld w;
    w.battle().shotTarget = {0.f, 0.f, 0.f};
    MonsterController& a = w.monster({0.1f, 0.f}, 10.f);
    MonsterController& b = w.monster({-0.1f, 0.f}, 10.f);
    probe(w, 20, 1.f).RadiusCall_Weapon();
    EXPECT_TRUE(a.isDead() && b.isDead());
    // Both monsters have 10 health and stand 0.1 from the centre, so the full 20 kills each, and
    // the multi-kill is worth the sum of their values.
    EXPECT_EQ(w.coins->multiScore, a.monsterValue + b.monsterValue);
    EXPECT_EQ(w.manager->multiKillCount, 0) << "the reported run is closed";
  }
  {
    ProjectileWorld w;
    MonsterController& a = w.monster({0.f, 0.f}, 10.f);
    MonsterController& b = w.monster({4.f, 0.f}, 10.f);
    // The same probe makes both hits, so what keeps the two kills apart is the separate call and
    // not a separate projectile.
    Projectile& shot = probe(w, 20, 1.f);
    w.battle().shotTarget = {0.f, 0.f, 0.f};
    shot.RadiusCall_Weapon();
    w.battle().shotTarget = {4.f, 0.f, 0.f};
    shot.RadiusCall_Weapon();
    EXPECT_TRUE(a.isDead() && b.isDead());
    EXPECT_EQ(w.coins->multiScore, 0);
  }
}

// ---- flight ----

TEST(Flight, TheFirePointLaunchesABulletThatHitsOnceItHasPassedTheTarget) {
  ProjectileWorld w;
  MonsterController& m = w.monster({0.f, 0.f});
  // The Ref turns false when the bullet is destroyed, and the waits below rely on that to see the
  // end of its flight.
  Ref<GameObject> bullet = w.shoot("Default", {0.f, 0.f});
  ASSERT_TRUE(bullet);
  w.steps(2);
  auto* body = bullet->GetComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->velocity().x, 28.f, 1e-3f) << "the push of 3000 for one step gives the template's speed";
  EXPECT_NEAR(body->velocity().y, 0.f, 1e-4f);

  float lastX = 0.f;
  // The condition runs between steps, so lastX ends as the bullet's place at the start of the step
  // that removed it. That is also where its spark is expected.
  w.stepUntil([&] {
    if (bullet) lastX = bullet->transform().position().x;
    return !bullet;
  });
  EXPECT_GT(lastX, 0.f) << "removed only after passing the target";
  EXPECT_FLOAT_EQ(m.health(), 80.f);
  const auto sparks = w.named("Bullet_Spark");
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_FLOAT_EQ(sparks[0]->transform().position().x, lastX) << "a bullet's spark is where the bullet was";
}

TEST(Flight, AShotgunLoadSparksAtTheTargetPoint) {
  ProjectileWorld w;
  MonsterController& m = w.monster({-1.f, 0.5f});
  Ref<GameObject> load = w.shoot("ShotGun", {-1.f, 0.5f});
  w.stepUntil([&] { return !load; });
  EXPECT_FLOAT_EQ(m.health(), 80.f);
  const auto sparks = w.named("Shotgun_Spark");
  ASSERT_EQ(sparks.size(), 1u);
  // The spark is compared exactly with the target point; a Default bullet leaves its spark at its
  // own position instead.
  EXPECT_EQ(sparks[0]->transform().position(), (Vec3{-1.f, 0.5f, 0.f}));
}

// A target that lies behind from the start counts as passed, so the bullet still hits, but only
// after two measured steps. The monster at -8 is hurt although the bullet is flying right from -6,
// because the area hit is centred on the shot target.
TEST(Flight, AProjectileMadePastItsTargetHitsOnItsSecondStep) {
  ProjectileWorld w;
  MonsterController& m = w.monster({-8.f, 0.f});
  // The gun points right; the target lies behind the fire point.
  w.spawn->SpawnBullet(0.f, "Default", 20);
  w.battle().shotTarget = {-8.f, 0.f, 0.f};
  w.steps(2);  // the launch, then the first measured step
  EXPECT_FLOAT_EQ(m.health(), 100.f);
  w.steps(1);
  EXPECT_FLOAT_EQ(m.health(), 80.f);
}

TEST(Flight, AProjectileHitsOnceEvenWhenALongFrameRunsSeveralSteps) {
  ProjectileWorld w;
  MonsterController& m = w.monster({-5.f, 0.f});
  Ref<GameObject> bullet = w.shoot("Default", {-5.f, 0.f});
  // Its removal waits for the end of the frame; the steps after the hit must not hit again.
  while (bullet) w.engine.step(platform::Time::maximumDeltaTime);
  // A second hit would leave 60 health and, in the next check, a second spark.
  EXPECT_FLOAT_EQ(m.health(), 80.f);
  EXPECT_EQ(w.named("Bullet_Spark").size(), 1u);
}

// The target point is kept in the battle context and not in each projectile, so the second shot
// moves it for the first bullet too.
TEST(Flight, ASecondShotMovesTheTargetOfProjectilesInFlight) {
  ProjectileWorld w;
  MonsterController& far = w.monster({6.f, 0.f});
  MonsterController& near = w.monster({-2.f, 0.f});
  Ref<GameObject> first = w.shoot("Default", {6.f, 0.f});
  w.steps(4);
  ASSERT_TRUE(first);
  // The first bullet must still be short of the new target at x = -2, so that it has yet to pass
  // it when the target moves.
  ASSERT_LT(first->transform().position().x, -2.f);
  Ref<GameObject> second = w.shoot("Default", {-2.f, 0.f});
  float firstLastX = 0.f;
  w.stepUntil([&] {
    if (first) firstLastX = first->transform().position().x;
    return !first && !second;
  });
  EXPECT_LT(firstLastX, 0.f) << "the first projectile hit near the new target, far short of the old one";
  // Both bullets hit here: 100 - 20 - 20 = 60.
  EXPECT_FLOAT_EQ(near.health(), 60.f);
  EXPECT_FLOAT_EQ(far.health(), 100.f);
}

// ---- flames, bolts and rockets ----

TEST(Flames, GrowAndFadeEveryStepAndSetMonstersOnFireWithoutASpark) {
  ProjectileWorld w;
  MonsterController& m = w.monster({2.f, 0.f});
  Ref<GameObject> flame = w.shoot("Flamethrower", {2.f, 0.f});
  ASSERT_TRUE(flame);
  // The flame is given a spark on purpose, so finding none at the end shows that flames ignore the
  // setting and not merely that it was blank.
  flame->GetComponent<Projectile>()->destroySpark = "Bullet_Spark";
  w.steps(1);  // launched and started; no flight step yet
  platform::Transform& t = flame->transform();
  auto* second = flame->GetComponent<Projectile>()->flameSecond;
  auto* third = flame->GetComponent<Projectile>()->flameThird;
  ASSERT_TRUE(second && third);
  // Size and alphas are noted after the launch step, so the changes measured below come from
  // exactly kSteps flight steps.
  const float scale0 = t.localScale().x;
  const float a2 = second->color().a;
  const float a3 = third->color().a;
  constexpr int kSteps = 10;
  w.steps(kSteps);
  // The flame grows by 4 a second on each axis, while the alphas of its second and third layers
  // fall by 0.4 and 0.5 a second. The colours themselves must stay as they were.
  const float grown = scale0 + 4.f * kStep * kSteps;
  EXPECT_NEAR(t.localScale().x, grown, 1e-4f);
  EXPECT_NEAR(t.localScale().y, grown, 1e-4f);
  EXPECT_NEAR(t.localScale().z, grown, 1e-4f);
  EXPECT_NEAR(second->color().a, a2 - 0.4f * kStep * kSteps, 1e-4f);
  EXPECT_NEAR(third->color().a, a3 - 0.5f * kStep * kSteps, 1e-4f);
  EXPECT_EQ(second->color().r, 1.f);
  EXPECT_EQ(third->color().g, 1.f);

  w.stepUntil([&] { return !flame; });
  // The tolerance leaves room for burning, which goes on taking a little health after the hit's
  // 20.
  EXPECT_NEAR(m.health(), 80.f, 0.1f) << "the hit, and the burning since";
  EXPECT_TRUE(m.isBurning());
  EXPECT_TRUE(w.named("Bullet_Spark").empty()) << "a flame leaves no impact effect";
}

TEST(Bolts, StretchToTheTargetHitAtOnceWithAShockAndGoAfterAMoment) {
  ProjectileWorld w;
  const Vec2 target{1.f, 2.f};
  MonsterController& m = w.monster(target);
  Ref<GameObject> bolt = w.shoot("ElectricShocker", target);
  ASSERT_TRUE(bolt);
  // A single step is enough for a bolt: it stretches and hits in the same step, with no flight
  // between.
  w.steps(1);
  const auto& b = *bolt->GetComponent<Projectile>();
  const float distance = Vec2::distance(kMuzzle, target);
  EXPECT_NEAR(b.distanceTarget, distance, 1e-4f);
  // The scale is the distance times a constant of the template, chosen so that the Tip child lands
  // on the target. Here the distance is sqrt(7 * 7 + 2 * 2), about 7.28.
  EXPECT_NEAR(bolt->transform().localScale().x, b.constantScale * distance, 1e-5f);
  EXPECT_NEAR(bolt->transform().localScale().z, b.constantScale * distance, 1e-5f);
  const platform::Transform* tip = bolt->transform().Find("Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_NEAR(tip->position().x, target.x, 1e-3f) << "the bolt reaches the target point";
  EXPECT_NEAR(tip->position().y, target.y, 1e-3f);
  EXPECT_FLOAT_EQ(m.health(), 80.f);
  // The fixture switches the skeleton off, so finding it on can only come from the shock.
  EXPECT_TRUE(m.monsterSkeleton->activeSelf()) << "the shock shows the skeleton";

  const int more = w.stepUntil([&] { return !bolt; });
  // One step was taken before the counting began, hence the added 1.
  EXPECT_NEAR((more + 1) * kStep, Projectile::kBoltLifeSeconds, 2.5f * kStep);
  EXPECT_FLOAT_EQ(m.health(), 80.f) << "one hit per bolt";
}

TEST(Rockets, FlyWithSmokeAndBlowWithinReachOfTheTargetThenGo) {
  ProjectileWorld w;
  MonsterController& m = w.monster({3.f, 0.f});
  Ref<GameObject> projectile = w.shoot("RPG", {3.f, 0.f});
  ASSERT_TRUE(projectile);
  auto& b = *projectile->GetComponent<Projectile>();
  w.steps(1);
  // What flies is this separate rocket object; the projectile stays put and collects the smoke
  // puffs as its children.
  Ref<GameObject> rocket = b.rocketObject;
  ASSERT_TRUE(rocket);
  EXPECT_EQ(projectile->transform().position(), (Vec3{})) << "the projectile stands at its template's place";

  float lastX = 0.f;
  int puffsAtBlast = 0;
  // The projectile outlives its blast, so `projectile` and `b` can be read here without a check,
  // while the rocket has to be tested first.
  w.stepUntil([&] {
    if (rocket) lastX = rocket->transform().position().x;
    puffsAtBlast = projectile->transform().childCount();
    return b.isRPGDestroy;
  });
  // The target is at x = 3 and the reach is 1.0, so the blast is due at 2; the 0.3 allows for the
  // distance covered in a step.
  EXPECT_GE(lastX, 2.f - 0.3f);
  EXPECT_LE(lastX, 2.f + 0.3f) << "it blows as soon as it is within 1.0 of the target in x";
  EXPECT_GT(puffsAtBlast, 10) << "a smoke puff for every step the rocket moved";
  // The rocket stops a whole unit short, yet the monster takes the full 20, because the area hit
  // is centred on the target point.
  EXPECT_FLOAT_EQ(m.health(), 80.f);
  EXPECT_EQ(w.audio->count("rocket_blast"), 1);
  const auto blasts = w.named("RPG_Blast");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0]->transform().position().x, lastX, 0.3f);

  w.steps(1);
  EXPECT_FALSE(rocket) << "the rocket goes with its blast";
  ASSERT_TRUE(projectile) << "its smoke stays a while";
  EXPECT_LE(projectile->transform().childCount(), puffsAtBlast) << "no puffs after the blast";
  const int more = w.stepUntil([&] { return !projectile; });
  // The count starts a step after the blast, which the tolerance of three steps covers.
  EXPECT_NEAR(more * kStep, Projectile::kRocketAfterBlastSeconds, 3.f * kStep);
  EXPECT_FLOAT_EQ(m.health(), 80.f);
}

// A rocket blows only when it comes near its target in x. With the target moved far behind, that
// never happens, so the flight has to end in some other way, without damage or sound.
TEST(Rockets, ARocketWhoseTargetMovedBehindItIsRemovedWithoutAHit) {
  ProjectileWorld w;
  MonsterController& m = w.monster({-20.f, 0.f});
  Ref<GameObject> projectile = w.shoot("RPG", {3.f, 0.f});
  w.steps(5);
  w.battle().shotTarget = {-20.f, 0.f, 0.f};
  const int n = w.stepUntil([&] { return !projectile; }, 1000);
  // Fewer than 1000 steps means the wait ended because the projectile was gone and not because the
  // limit was reached.
  EXPECT_LT(n, 1000) << "it does not fly and smoke for ever";
  EXPECT_FLOAT_EQ(m.health(), 100.f);
  EXPECT_EQ(w.audio->count("rocket_blast"), 0);
}

// ---- contacts ----

TEST(Contacts, ATutorialTargetTouchedLeavesTheListAndHides) {
  ProjectileWorld w;
  platform::Scene& scene = w.engine.scene();
  GameObject& target = scene.createObject("Target");
  // The tagged trigger sits on a child, but the parent is the one expected to be reported and
  // hidden, so a contact has to be passed up from the part touched to the whole target.
  GameObject& face = scene.createObject("Face", &target);
  face.setTag("Tutorial");
  face.transform().setPosition({-3.f, 0.f, 0.f});
  face.AddComponent<platform::CircleCollider2D>(0.3f).setIsTrigger(true);
  std::vector<GameObject*> removed;
  fakes::Tutorial tutorial(w.battle());
  tutorial.removeTarget = [&](GameObject& t) { removed.push_back(&t); };
  MonsterController& m = w.monster({2.f, 0.f});
  Ref<GameObject> bullet = w.shoot("Default", {2.f, 0.f});
  w.stepUntil([&] { return !bullet; });
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], &target);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_FLOAT_EQ(m.health(), 80.f) << "the bullet flew on to its target";
}

TEST(Contacts, AProjectileTouchingAGasolineCanSetsItOffAndFliesOn) {
  ProjectileWorld w;
  GameObject& can = w.engine.scene().createObject("Can");
  can.setTag("Gasoline");
  can.transform().setPosition({-3.f, 0.f, 0.f});
  can.AddComponent<platform::CircleCollider2D>(0.3f).setIsTrigger(true);
  int blasts = 0;
  // The fake takes the place of the battle's explosives, so the can's blast is only counted and
  // hurts nobody. The 20 health the monster loses comes from the bullet alone.
  fakes::Explosives explosives(w.battle());
  explosives.gasolineCans = [&] { ++blasts; };
  MonsterController& m = w.monster({2.f, 0.f});
  Ref<GameObject> bullet = w.shoot("Default", {2.f, 0.f});
  w.stepUntil([&] { return !bullet; });
  EXPECT_EQ(blasts, 1);
  EXPECT_FLOAT_EQ(m.health(), 80.f);
}

// ---- choosing the template ----

TEST(Spawn, EachWeaponGetsItsTemplateAndTheDamageInHand) {
  ProjectileWorld w;
  const std::set<std::string> flames{"Bullet_Flame_1", "Bullet_Flame_2"};
  const std::set<std::string> bolts{"Bullet_Bolt_1", "Bullet_Bolt_2"};
  const struct {
    const char* gun;
    std::set<std::string> templates;
  } table[] = {
      {"Default", {"Bullet_Default"}},
      {"ShotGun", {"Bullet_ShotGun"}},
      {"Uzi", {"Bullet_Small"}},
      {"M16", {"Bullet_Small"}},
      {"MachineGun", {"Bullet_Small"}},
      {"Flamethrower", flames},
      {"DoubleShotGun", {"Bullet_DoubleShotGun"}},
      {"ElectricShocker", bolts},
      {"RPG", {"Bullet_RPG"}},
      {"Sniper", {"Bullet_Default"}},
  };
  for (const auto& row : table) {
    std::set<std::string> seen;
    // Flames and bolts each draw one of two templates. The sets are compared for equality, so both
    // must turn up within the 20 shots; the world's fixed random seed keeps the result the same
    // from run to run.
    for (int i = 0; i < 20; ++i) {
      w.spawn->SpawnBullet(0.f, row.gun, 33);
      ASSERT_NE(w.spawn->lastProjectile, nullptr) << row.gun;
      seen.insert(w.spawn->lastProjectile->templateName());
      EXPECT_EQ(w.spawn->lastProjectile->GetComponent<Projectile>()->bulletDamage, 33);
    }
    EXPECT_EQ(seen, row.templates) << row.gun;
  }
}

TEST(Spawn, OnlyTheSmallArmsAreSpreadAndTheRocketStartsAtTheMuzzle) {
  ProjectileWorld w;
  w.firePoint->transform().setEulerZ(20.f);
  std::vector<float> uzi;
  for (int i = 0; i < 50; ++i) {
    // The fire point is turned to 20 degrees and the angle passed is 10, so the Uzi's shots must
    // fall between 10 and 30. The other two weapons get the same 10 and must ignore it.
    w.spawn->SpawnBullet(10.f, "Uzi", 5);
    uzi.push_back(w.spawn->lastProjectile->transform().eulerZ());
    w.spawn->SpawnBullet(10.f, "ShotGun", 5);
    EXPECT_NEAR(w.spawn->lastProjectile->transform().eulerZ(), 20.f, 1e-3f);
    w.spawn->SpawnBullet(10.f, "Flamethrower", 5);
    EXPECT_NEAR(w.spawn->lastProjectile->transform().eulerZ(), 20.f, 1e-3f);
  }
  const auto [lo, hi] = std::minmax_element(uzi.begin(), uzi.end());
  EXPECT_GE(*lo, 10.f - 1e-3f);
  EXPECT_LE(*hi, 30.f + 1e-3f);
  EXPECT_GT(*hi - *lo, 10.f) << "the spread is drawn, not fixed";

  w.spawn->SpawnBullet(0.f, "RPG", 20);
  platform::Transform& rpg = w.spawn->lastProjectile->transform();
  EXPECT_EQ(rpg.position(), (Vec3{}));
  EXPECT_NEAR(rpg.eulerZ(), 0.f, 1e-4f);
  const Vec3 muzzle = w.firePoint->transform().position();
  const Projectile& rocket = *w.spawn->lastProjectile->GetComponent<Projectile>();
  ASSERT_TRUE(rocket.rocketObject && rocket.launchEffect != nullptr);
  // The RPG projectile itself keeps its template's position and rotation; only its rocket and
  // launch effect are set to the muzzle and turned with it.
  for (const GameObject* part : {rocket.rocketObject.get(), rocket.launchEffect}) {
    EXPECT_NEAR(part->transform().position().x, muzzle.x, 1e-5f);
    EXPECT_NEAR(part->transform().position().y, muzzle.y, 1e-5f);
    EXPECT_NEAR(part->transform().eulerZ(), 20.f, 1e-3f);
  }
}

TEST(Spawn, WithoutATemplateOrAFirePointAShotMakesNothing) {
  ProjectileWorld w;
  // Counting the scene's objects also catches a shot that made something and then gave up without
  // reporting it as lastProjectile.
  const std::size_t before = w.engine.scene().objectCount();
  w.spawn->defaultTemplate = "NoSuchTemplate";
  w.spawn->SpawnBullet(0.f, "Default", 20);
  EXPECT_EQ(w.spawn->lastProjectile, nullptr);
  w.spawn->firePoint = nullptr;
  // A different weapon is used because the Default template was broken above; now the missing fire
  // point alone has to stop the shot.
  w.spawn->SpawnBullet(0.f, "ShotGun", 20);
  EXPECT_EQ(w.spawn->lastProjectile, nullptr);
  EXPECT_EQ(w.engine.scene().objectCount(), before);
}

// ---- content ----

std::string readError(const std::string& text) {
  const testing_support::TempFolder folder("projectiles");
  const auto file = folder.path() / "deckguard_projectiles_test.json";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before
  // read() opens the file.
  std::ofstream(file) << text;
  std::string error;
  const auto content = ProjectileTemplates::read(file, error);
  std::filesystem::remove(file);
  // An empty string stands for a file that was read, so a broken file must come back with a
  // message.
  return content ? std::string() : error;
}

TEST(Content, TheGameFileReadsAndEveryTemplateItNamesIsRegistered) {
  ProjectileWorld w;
  const ProjectileContent* c = ProjectileTemplates::content();
  ASSERT_NE(c, nullptr);
  for (const auto& p : c->projectiles) {
    EXPECT_TRUE(w.engine.hasTemplate(p.name)) << p.name;
    // The launch pushes for one physics step, so force * kStep has to equal mass * speed, or the
    // projectile would not leave at the speed the content gives.
    EXPECT_NEAR(p.mass() * p.speed, p.force * kStep, 1e-4f) << p.name;
  }
  for (const auto& e : c->effects) EXPECT_TRUE(w.engine.hasTemplate(e.name)) << e.name;
}

TEST(Content, BrokenFilesAreReportedByFileEntryAndField) {
  // This block is valid as long as a projectile named A exists, so the entries that use it differ
  // from a good file in one point each. The third defines only B, which leaves the names here
  // without a template.
  const std::string spawn =
      R"("spawn": {"default": "A", "shotGun": "A", "doubleShotGun": "A", "uziM16Machine": "A", "rpg": "A"})";
  const struct {
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {"{" + spawn + R"(, "projectiles": [{"name": "A", "kind": "laser"}]})", {"projectile 1", "\"A\"", "kind"}},
      {"{" + spawn + R"(, "projectiles": [{"name": "A", "kind": "bullet", "speed": 0}]})", {"\"A\"", "speed"}},
      {"{" + spawn + R"(, "projectiles": [{"name": "B", "kind": "bullet"}]})", {"spawn", "\"A\""}},
      {"{" + spawn + R"(, "projectiles": [{"name": "A", "kind": "bullet", "spark": "Nope"}]})", {"Nope"}},
      {"{" + spawn + R"(, "projectiles": [{"name": "A", "kind": "bullet", "sped": 3}]})", {"sped"}},
      {R"({"projectiles": []})", {"spawn"}},
      {"{ not json", {"JSON"}},
  };
  for (const auto& c : cases) {
    const std::string error = readError(c.text);
    ASSERT_FALSE(error.empty()) << c.text;
    EXPECT_NE(error.find("deckguard_projectiles_test.json"), std::string::npos) << error;
    for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << " lacks " << m;
  }
  // The same minimal file without a fault must read, which shows that the errors above come from
  // the altered field and not from something the short text leaves out.
  EXPECT_TRUE(readError("{" + spawn + R"(, "projectiles": [{"name": "A", "kind": "bullet"}]})").empty());
}

}  // namespace
