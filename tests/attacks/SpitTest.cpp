// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AttackWorld.h"
#include "monsters/RangedAttack.h"
#include "monsters/SpitProjectile.h"
#include "monsters/WaspController.h"
#include "screens/AttackTemplates.h"

using attacktest::AttackWorld;
using attacktest::fired;
using attacktest::testClip;
using attacktest::Types;
using deckguard::RangedAttack;
using deckguard::SpitProjectile;
using deckguard::WaspController;
using Owner = SpitProjectile::SpitOwner;

namespace {

// A projectile without a splash animation, at `at`.
SpitProjectile& projectile(AttackWorld& w, Owner owner, platform::Vec2 at, const platform::AudioClip* hit) {
  // Built directly on a scene object, with no template. The owner is set before the caller
  // launches it with InitializingValues, since it decides whom the hit harms and where the damage
  // comes from.
  auto& o = w.engine.scene().createObject("Projectile");
  o.transform().setPosition({at.x, at.y, 0.f});
  auto& s = o.AddComponent<SpitProjectile>();
  s.spitMonster = owner;
  s.hittingSfx_clip = hit;
  return s;
}

// A wasp whose spitter is the newest, with `power`.
WaspController& spitter(AttackWorld& w, std::int32_t power, Types kind = Types::Wasper) {
  // The spitter sits on the monster's picture, not on its root object, so tests that need the
  // monster itself go up through the parent.
  auto& m = w.monster(kind, {4.f, 2.f});
  auto& s = AttackWorld::pictureOf(m).AddComponent<WaspController>();
  s.attackPower = power;
  // The kind's timing, as the template gives it from content/attacks.json.
  const auto& kinds = deckguard::screens::AttackTemplates::layout().kinds;
  // A kind that the layout does not list, or lists without a spitter, keeps the component's own
  // default timing.
  if (const auto it = kinds.find(kind); it != kinds.end() && it->second.spitter) s.timing = it->second.spitter->timing;
  return s;
}

}  // namespace

TEST(SpitHit, EachOwnerHitsWhatItShould) {
  struct Case {
    Owner owner;
    // The damage handed over at launch. Wasper and Dragon shots that carry 0 take the newest
    // spitter's power instead.
    std::int32_t carriedDamage;
    float shipLoss;  // the ship's health lost in the frame of the hit
    bool shipOnFire;
    float monsterLoss;  // the target monster's (Webo only)
    bool sound;
  };
  // The second Wasper row shows that a wasp shot carrying damage of its own does nothing to the
  // ship and makes no sound. The doctor's shot likewise leaves ship and monster alone.
  const Case cases[] = {
      {Owner::Wasper, 0, 7.f, false, 0.f, true},     {Owner::Wasper, 4, 0.f, false, 0.f, false},
      {Owner::MaleBale, 12, 12.f, false, 0.f, true}, {Owner::SpiderMama, 9, 9.f, false, 0.f, true},
      {Owner::Dragon, 0, 7.f, true, 0.f, true},      {Owner::SpiderDoctor, 5, 0.f, false, 0.f, false},
      {Owner::Webo, 6, 0.f, false, 6.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.owner));
    AttackWorld w;
    // The power 7 is carried by none of the shots below, so a loss of 7 can only have come from
    // the spitter.
    spitter(w, 7);
    auto& victim = w.monster(Types::Crocodile, {-2.f, 0.f});
    const platform::AudioClip* hit = testClip("spit_test_hit");
    auto& spit = projectile(w, c.owner, {0.f, 0.f}, hit);
    // The web shot is aimed at a monster, the others at a point on the ship's side. The crocodile
    // is present in each case, which also shows that the other shots leave it unharmed.
    platform::GameObject& target = c.owner == Owner::Webo ? victim.gameObject() : w.spitPoint(3);
    // Taken before the flight, because the hit destroys the object and the plain reference to the
    // projectile must not be used after that.
    const platform::Ref<platform::GameObject> shot = spit.gameObject();
    spit.InitializingValues(12.f, target, c.carriedDamage);
    // Counted after the launch, so that only the sound of the hit itself is measured.
    const int soundsBefore = w.plays(hit);
    w.step(0.5);  // 0.4 s of flight at most
    EXPECT_FALSE(shot) << "a projectile without a splash animation is removed at the hit";
    EXPECT_FLOAT_EQ(w.ship().health, 100.f - c.shipLoss);
    EXPECT_EQ(w.ship().isShipOnFire, c.shipOnFire);
    EXPECT_FLOAT_EQ(victim.health(), 100.f - c.monsterLoss);
    EXPECT_EQ(w.plays(hit) - soundsBefore, c.sound ? 1 : 0);
  }
}

TEST(SpitHit, FliesStraightAndLandsExactlyOnTheTarget) {
  AttackWorld w;
  auto& spit = projectile(w, Owner::SpiderMama, {0.f, 0.f}, nullptr);
  const platform::Ref<platform::GameObject> shot = spit.gameObject();
  platform::GameObject& target = w.spitPoint(0);  // (-6, 1.5): 6.18 away
  spit.InitializingValues(6.f, target, 10);
  EXPECT_TRUE(spit.attack);
  w.frames(30);  // half a second: 3 units along the line
  ASSERT_TRUE(shot);
  const platform::Vec2 at = spit.transform().position().xy();
  EXPECT_NEAR((at - platform::Vec2{0.f, 0.f}).length(), 3.f, 0.01f);
  EXPECT_NEAR(at.y / at.x, 1.5f / -6.f, 1e-4f) << "on the straight line to the target";
  EXPECT_FLOAT_EQ(w.ship().health, 100.f);
  // The way of 6.18 units at 6 units per second takes just under 62 frames. Thirty have run, so
  // these 32 bring it to the target with hardly a frame to spare.
  w.frames(32);
  EXPECT_FALSE(shot);
  EXPECT_FLOAT_EQ(w.ship().health, 90.f);
}

TEST(SpitHit, AProjectileWhoseTargetIsGoneIsDestroyedInFlight) {
  AttackWorld w;
  auto& victim = w.monster(Types::Wasper, {-3.f, 0.f});
  auto& spit = projectile(w, Owner::Webo, {2.f, 0.f}, nullptr);
  const platform::Ref<platform::GameObject> shot = spit.gameObject();
  spit.InitializingValues(2.f, victim.gameObject(), 50);
  // The target is 5 units off, which takes 2.5 s at this speed. After ten frames the shot has
  // covered a third of a unit, so its end below cannot be a hit.
  w.frames(10);
  ASSERT_TRUE(shot);
  platform::Destroy(victim.gameObject());
  // Allows for the target's removal and then for the projectile to find it gone. The 50 damage
  // must not fall on the ship instead.
  w.frames(2);
  EXPECT_FALSE(shot);
  EXPECT_FLOAT_EQ(w.ship().health, 100.f);
}

TEST(SpitHit, TheWaspSpitTakesTheNewestSpittersPowerEvenAfterItIsGone) {
  AttackWorld w;
  spitter(w, 3);
  WaspController& newest = spitter(w, 8);
  w.frames(1);
  EXPECT_EQ(WaspController::newestAttackPower(w.battle()), 8);
  // The spitter is on the picture, so its parent is the monster's root: the whole wasp goes, not
  // just the component.
  platform::Destroy(newest.gameObject().transform().parent()->gameObject());
  w.frames(1);
  auto& spit = projectile(w, Owner::Wasper, {-5.f, 0.f}, nullptr);
  // Carries 0, so the damage is looked up at the hit, after the newest spitter is gone. A result
  // of 97 would mean that it fell back to the older one.
  spit.InitializingValues(20.f, w.spitPoint(4), 0);
  w.step(0.2);
  EXPECT_FLOAT_EQ(w.ship().health, 92.f) << "the newest spitter's power, though it died";
  // No frame runs before the check: a new spitter takes over at once, and the power assigned after
  // it was added is the one that counts.
  spitter(w, 2);
  EXPECT_EQ(WaspController::newestAttackPower(w.battle()), 2);
}

TEST(MaleBaleSpit, FliesLevelAtItsOwnHeightAndLeavesTheSharedPointWhereItIs) {
  AttackWorld w;
  platform::GameObject& point = w.spitPoint(RangedAttack::kSpitTarget);
  const platform::Vec3 pointAt = point.transform().position();
  // One height above and one below the middle, so a shot that drifted toward the shared point's
  // own height would be seen in at least one pass.
  for (const float mouthHeight : {1.2f, -1.7f}) {
    SCOPED_TRACE(mouthHeight);
    // The mouth hangs 0.4 above the bale, so the bale is placed lower by as much: for 1.2 it
    // stands at 0.8 and its mouth is at 1.2.
    auto& bale = w.monster(Types::MaleBale, {0.f, mouthHeight - 0.4f}, 10);
    auto& mouth = w.engine.scene().createObject("mouth", &AttackWorld::pictureOf(bale));
    mouth.transform().setLocalPosition({-0.5f, 0.4f, 0.f});
    auto& thrower = AttackWorld::pictureOf(bale).AddComponent<RangedAttack>();
    w.engine.registerTemplate("TestBaleSpit", [](platform::Scene& s) -> platform::GameObject& {
      auto& o = s.createObject("TestBaleSpit");
      o.AddComponent<SpitProjectile>().spitMonster = Owner::MaleBale;
      return o;
    });
    thrower.spitTemplate = "TestBaleSpit";
    thrower.spitMouth = &mouth.transform();
    thrower.spitSpeed = 5.f;
    // Read again in each pass, as the ship carries the loss of the first shot into the second.
    const float healthBefore = w.ship().health;
    AttackWorld::event(bale, "Release_SpitBullet");
    const platform::Ref<platform::GameObject> shot = thrower.lastSpit;
    ASSERT_TRUE(shot);
    float lowest = 1e9f, highest = -1e9f;
    // The reference turns false when the hit destroys the projectile, which ends the loop. The
    // height is read before each frame, so the starting position is included.
    while (shot) {
      const float y = shot->transform().position().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      w.frames(1);
    }
    EXPECT_NEAR(lowest, mouthHeight, 1e-4f);
    EXPECT_NEAR(highest, mouthHeight, 1e-4f);
    EXPECT_FLOAT_EQ(w.ship().health, healthBefore - 10.f) << "the bale's attack power";
    // The level flight must come from a target height kept by the shot itself; moving the shared
    // point would bend the aim of other monsters.
    EXPECT_EQ(point.transform().position(), pointAt) << "the spit point is shared by every thrower";
  }
}

TEST(FarAttack, ASpiderShowsOneLookAWebNeverTheFirst) {
  AttackWorld w;
  deckguard::screens::AttackTemplates::registerWith(w.engine);
  auto& spider = w.monster(Types::SpiderWeber, {3.f, -1.f}, 6);
  auto& hand = w.engine.scene().createObject("hand", &AttackWorld::pictureOf(spider));
  auto& thrower = AttackWorld::pictureOf(spider).AddComponent<RangedAttack>();
  thrower.spitTemplate = "Web_SpiderWeber";
  thrower.spitMouth = &spider.transform();
  thrower.webHand = &hand.transform();
  thrower.spitSpeed = 6.f;
  const platform::AudioClip* throwSound = testClip("far_attack_throw");
  thrower.spitSfx_clip = throwSound;

  // Returns the indexes of the looks that are switched on. The projectile's first child holds them
  // as its children, so this depends on how the template is put together.
  auto shown = [](const platform::GameObject& spit) {
    const platform::Transform& looks = spit.transform().GetChild(0);
    std::vector<int> on;
    for (int i = 0; i < looks.childCount(); ++i) {
      if (looks.GetChild(i).gameObject().activeSelf()) on.push_back(i);
    }
    return on;
  };
  std::set<int> spitLooks, webLooks;
  // Forty throws of each sort give every look a chance to turn up, which the sets at the end
  // require.
  for (int i = 0; i < 40; ++i) {
    thrower.Release_SpitBullet();
    auto spitOn = shown(*thrower.lastSpit);
    ASSERT_EQ(spitOn.size(), 1u);
    spitLooks.insert(spitOn[0]);
    // Spit and web have different fixed targets, points 9 and 5, although both use the same
    // template and the same lastSpit field. That field must therefore be read before the next
    // throw.
    EXPECT_EQ(&thrower.randomSpitPoint->transform(), w.battle().field.spitPoints[9]);
    thrower.Release_SpiderWeb();
    auto webOn = shown(*thrower.lastSpit);
    ASSERT_EQ(webOn.size(), 1u);
    webLooks.insert(webOn[0]);
    EXPECT_EQ(&thrower.randomSpitPoint->transform(), w.battle().field.spitPoints[5]);
    EXPECT_EQ(thrower.lastSpit->GetComponent<SpitProjectile>()->carriedDamage, 6);
  }
  EXPECT_EQ(spitLooks, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(webLooks, (std::set<int>{1, 2}));
  // Forty rounds with one spit and one web each; both use the same sound.
  EXPECT_EQ(w.plays(throwSound), 80);
}

TEST(WasperTimer, FirstSpitAndIntervalByKind) {
  struct Case {
    Types kind;
    // Bounds in seconds: for the first spit, counted from the start, and for the gap between later
    // ones.
    float firstMin, firstMax, repeatMin, repeatMax;
  };
  const Case cases[] = {{Types::Wasper, 3.f, 6.f, 3.f, 7.f}, {Types::Dragon, 5.f, 8.f, 5.f, 8.f}};
  // Two and a half frames, about 0.04 s, since times are seen only at frame ends.
  constexpr double kSlack = 2.5 * attacktest::kFrame;
  for (const Case& c : cases) {
    float earliestFirst = 1e9f, latestFirst = 0.f;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " seed " << seed);
      AttackWorld w(seed);
      WaspController& s = spitter(w, 5, c.kind);
      auto* anim = AttackWorld::animOf(*s.gameObject().GetComponentInParent<deckguard::MonsterController>());
      EXPECT_EQ(s.animator, anim) << "its own state machine";
      const double start = w.now();
      std::vector<double> spits;
      // Long enough for three spits at the slowest drawing: a dragon that starts at 8 s and
      // repeats every 8 s spits at 8, 16 and 24 s.
      while (w.now() - start < 30.0) {
        w.frames(1);
        if (fired(anim, "Attack")) spits.push_back(w.now() - start);
      }
      ASSERT_GE(spits.size(), 3u);
      const double first = spits[0];
      earliestFirst = std::min(earliestFirst, static_cast<float>(first));
      latestFirst = std::max(latestFirst, static_cast<float>(first));
      EXPECT_GE(first, c.firstMin - kSlack);
      EXPECT_LE(first, c.firstMax + kSlack);
      // The first gap serves as the measure for the later ones. It may differ from seed to seed
      // but must stay the same within a run.
      const double interval = spits[1] - spits[0];
      EXPECT_GE(interval, c.repeatMin - kSlack);
      EXPECT_LE(interval, c.repeatMax + kSlack);
      for (std::size_t i = 2; i < spits.size(); ++i) {
        EXPECT_NEAR(spits[i] - spits[i - 1], interval, kSlack) << "the interval is drawn once";
      }
    }
    // Compares the earliest and latest first spit over the twelve seeds; a fixed delay would leave
    // them almost equal.
    EXPECT_GT(latestFirst - earliestFirst, 0.5f) << "the first spit is drawn, not fixed";
  }
}

TEST(WasperSpit, TheSpitFrameThrowsFromTheTailAtASpitPointWithoutDamage) {
  AttackWorld w;
  w.engine.registerTemplate("TestWaspSpit", [](platform::Scene& s) -> platform::GameObject& {
    auto& o = s.createObject("TestWaspSpit");
    o.AddComponent<SpitProjectile>().spitMonster = Owner::Wasper;
    return o;
  });
  WaspController& s = spitter(w, 9);
  auto& tail = w.engine.scene().createObject("tail", &s.gameObject());
  tail.transform().setLocalPosition({0.3f, -0.1f, 0.f});
  s.tail = &tail.transform();
  s.spitBullet = "TestWaspSpit";
  s.spitSpeed = 7.f;
  const platform::AudioClip* sound = testClip("wasp_spit_sound");
  s.spitSfx_clip = sound;
  std::set<const platform::Transform*> targets;
  for (int i = 0; i < 60; ++i) {
    // Raised on the monster, though the spitter sits on its picture, so this also checks that the
    // event gets there.
    AttackWorld::event(*s.gameObject().GetComponentInParent<deckguard::MonsterController>(), "SpitEvent");
    ASSERT_TRUE(s.lastSpit);
    const auto* spit = s.lastSpit->GetComponent<SpitProjectile>();
    EXPECT_EQ(spit->carriedDamage, 0);
    EXPECT_FLOAT_EQ(spit->speed, 7.f);
    // No frame runs inside this loop, so each projectile is still where it was thrown.
    EXPECT_EQ(s.lastSpit->transform().position(), tail.transform().position());
    targets.insert(&spit->randomSpitPoint->transform());
  }
  EXPECT_EQ(targets.size(), AttackWorld::kSpitPointCount) << "any spit point, drawn uniformly";
  EXPECT_EQ(w.plays(sound), 60);
  w.step(2.0);
  // Each shot carries 0 and so takes the spitter's 9 at the hit. Sixty of them make 540, which
  // gives -440: the count relies on the ship's health being free to fall below zero.
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - 60.f * 9.f);
}

TEST(SpitHit, RotateSpitTurnsTowardTheTargetTheShortWayRound) {
  AttackWorld w;
  auto& spit = projectile(w, Owner::SpiderMama, {0.f, 0.f}, nullptr);
  auto& target = w.engine.scene().createObject("Target");
  target.transform().setPosition({-1.f, -0.18f, 0.f});  // about -170 degrees
  // Set directly and not through InitializingValues, so the projectile is not launched and only
  // its turning is tested.
  spit.randomSpitPoint = target;
  spit.transform().setEulerZ(170.f);
  w.frames(1);
  // The share of the turn made in one call is speed times frame time, here 30 / 60 = 0.5.
  spit.speed = 30.f;  // with a frame of 1/60 s: half of the way
  spit.RotateSpit();
  // Angles compare as turns: 190 and -170 degrees are the same direction.
  auto apart = [](float a, float b) { return std::abs(std::remainder(a - b, 360.f)); };
  const float aim = std::atan2(-0.18f, -1.f) * platform::kRadToDeg;
  // The aim is about -169.8 degrees. The plain difference from 170 is -339.8, which remainder
  // folds to +20.2, so half of the short way ends near 180.1.
  const float halfWay = 170.f + std::remainder(aim - 170.f, 360.f) * 0.5f;
  EXPECT_LT(apart(spit.transform().eulerZ(), halfWay), 0.01f);
  // Half of the long way round would have ended near 0, which the check above and this one both
  // rule out.
  EXPECT_GT(apart(spit.transform().eulerZ(), 0.f), 175.f) << "through 180 degrees, not back through 0";
  // Each call halves what is left, so after thirty calls the remaining 10 degrees have shrunk to
  // almost nothing.
  for (int i = 0; i < 30; ++i) spit.RotateSpit();
  EXPECT_LT(apart(spit.transform().eulerZ(), aim), 0.01f);
}
