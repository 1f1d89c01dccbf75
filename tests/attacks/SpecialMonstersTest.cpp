// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AttackWorld.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SleepyMushroomWaking.h"
#include "monsters/WebSpiderLanding.h"
#include "screens/AttackTemplates.h"

using attacktest::AttackWorld;
using attacktest::fired;
using attacktest::testClip;
using attacktest::Types;
using deckguard::MonsterController;
using deckguard::screens::AttackTemplates;

namespace {

// A monster of `type` one step from its end point, so that it attacks in its first frame.
MonsterController& atTheShip(AttackWorld& w, Types type, std::int32_t power) {
  // Monster and end point share x = -4, so there is no way left to walk. The empty layout means
  // that whatever the kind is equipped with comes without configured projectiles or sounds.
  auto& end = w.stopAt(-4.f);
  auto& m = w.monster(type, {-4.f, 0.f}, power);
  m.EndPoint(&end.transform());
  AttackTemplates::equipMonster(w.engine.scene(), m.gameObject(), type, deckguard::screens::AttackLayout{});
  return m;
}

}  // namespace

TEST(Hedgehog, BlowsItselfUpOnceAtTheShip) {
  AttackWorld w;
  const int killsBefore = w.spawner->totalDeadMonsters;
  MonsterController& h = atTheShip(w, Types::Hedgehog, 25);
  const platform::AudioClip* blast = testClip("hedgehog_blast");
  // Set before the first frame runs, because the blast happens in that frame.
  h.attackSfx_clip = blast;
  w.frames(1);
  EXPECT_FLOAT_EQ(w.ship().health, 75.f);
  EXPECT_TRUE(h.isDead());
  EXPECT_FALSE(h.mayMove());
  EXPECT_TRUE(fired(AttackWorld::animOf(h), "Attack")) << "its blast animation";
  EXPECT_EQ(w.plays(blast), 1);
  // Time enough for a repeating attack to show itself, since other monsters strike about once a
  // second.
  w.step(5.0);
  EXPECT_FLOAT_EQ(w.ship().health, 75.f) << "one blast only";
  EXPECT_FALSE(fired(AttackWorld::animOf(h), "Attack"));
  EXPECT_EQ(w.spawner->totalDeadMonsters, killsBefore) << "not counted as killed";
  EXPECT_FALSE(h.coinTextRising()) << "no coins";
}

TEST(SpiderWeber, LandsTwoOrThreeSecondsAfterItsTakeOff) {
  // Collects the flight times over ten seeds, so the test can show that both lengths occur and no
  // other.
  std::set<int> flights;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    AttackWorld w(seed);
    MonsterController& s = w.monster(Types::SpiderWeber, {3.f, -1.f});
    AttackTemplates::equipMonster(w.engine.scene(), s.gameObject(), Types::SpiderWeber,
                                  deckguard::screens::AttackLayout{});
    const platform::AudioClip* walk = testClip("spider_walk");
    s.walkSfx_clip = walk;
    s.walkSfx_volume = 0.7f;
    w.frames(1);
    const int walksBefore = w.plays(walk);  // its set-up plays the walk sound once
    AttackWorld::event(s, "SpiderWeberTakeOff");
    const double takeOff = w.now();
    auto* anim = AttackWorld::animOf(s);
    while (!fired(anim, "Landing") && w.now() - takeOff < 4.0) w.frames(1);
    const double flight = w.now() - takeOff;
    ASSERT_LT(flight, 4.0) << "it lands";
    // The flight is a whole number of seconds, give or take the frames by which the trigger is
    // seen late; 0.04 s is a little over two frames.
    const int whole = static_cast<int>(std::lround(flight));
    EXPECT_NEAR(flight, whole, 0.04);
    flights.insert(whole);
    // Measured from the count before the take-off, so this one play belongs to the landing.
    EXPECT_EQ(w.plays(walk) - walksBefore, 1);
    EXPECT_FLOAT_EQ(w.audio->plays().back().volume, 0.7f);
  }
  EXPECT_EQ(flights, (std::set<int>{2, 3}));
}

TEST(SpiderWeber, ADeadSpiderDoesNotLand) {
  // The spider dies either before the take-off event or one second into the flight, which is ahead
  // of the earliest landing at 2 s. The death must therefore be noticed both when the flight
  // starts and when it ends.
  for (const bool diesInTheAir : {false, true}) {
    SCOPED_TRACE(diesInTheAir);
    AttackWorld w;
    MonsterController& s = w.monster(Types::SpiderWeber, {3.f, -1.f});
    AttackTemplates::equipMonster(w.engine.scene(), s.gameObject(), Types::SpiderWeber,
                                  deckguard::screens::AttackLayout{});
    const platform::AudioClip* walk = testClip("spider_walk_dead");
    s.walkSfx_clip = walk;
    w.frames(1);
    const int walksBefore = w.plays(walk);
    if (!diesInTheAir) s.DamageMonster(500, -1);
    AttackWorld::event(s, "SpiderWeberTakeOff");
    if (diesInTheAir) {
      w.step(1.0);
      s.DamageMonster(500, -1);
    }
    // Outlasts the longest flight of 3 s in both cases, so a landing that was still pending would
    // have shown.
    w.step(4.0);
    EXPECT_FALSE(fired(AttackWorld::animOf(s), "Landing"));
    EXPECT_EQ(w.plays(walk), walksBefore);
  }
}

// Traces two attack loops. The first blows at 0, 1 and 2 s, leaving 88 at 2.5 s. The wake event
// starts the second, which blows at once and leaves 84. By 3.7 s the first has blown at 3 s and
// the second at 3.5 s, leaving 76.
TEST(SleepyMushroom, WakingAtTheShipSpeedsItUpAndAddsASecondAttack) {
  AttackWorld w;
  MonsterController& m = atTheShip(w, Types::MushroomSleepy, 4);
  w.frames(1);
  ASSERT_TRUE(m.isAttacking());
  EXPECT_TRUE(fired(AttackWorld::animOf(m), "Awake")) << "it wakes on arrival";
  w.step(2.5);
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - 3.f * 4.f) << "one blow a second while waking";
  // Read after the "Awake" trigger but before the event: the speed rises with the event, not with
  // the start of the animation.
  const float speed = m.speed();
  AttackWorld::event(m, "MushroomAwake");
  EXPECT_FLOAT_EQ(m.speed(), speed + 1.4f);
  EXPECT_TRUE(m.rulesAs<deckguard::SleepyMushroomRules>()->awakeAtTarget());
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - 4.f * 4.f) << "the new loop blows at once";
  w.step(1.2);
  EXPECT_FLOAT_EQ(w.ship().health, 100.f - 6.f * 4.f) << "both loops blow every second";
}

TEST(SleepyMushroom, WakingOnTheWayOnlySpeedsItUp) {
  AttackWorld w;
  MonsterController& m = w.monster(Types::MushroomSleepy, {5.f, 0.f}, 4);
  AttackTemplates::equipMonster(w.engine.scene(), m.gameObject(), Types::MushroomSleepy,
                                deckguard::screens::AttackLayout{});
  w.frames(1);
  // From 100 health this leaves 30. The hit does the waking here, where the test above has the
  // arrival do it.
  m.DamageMonster(70, -1);  // a third of its health left: it wakes
  EXPECT_TRUE(fired(AttackWorld::animOf(m), "Awake"));
  const float speed = m.speed();
  AttackWorld::event(m, "MushroomAwake");
  EXPECT_FLOAT_EQ(m.speed(), speed + 1.4f);
  EXPECT_FALSE(m.rulesAs<deckguard::SleepyMushroomRules>()->awakeAtTarget());
  // The second loop blows at once and then every second, so if the event had started it away from
  // the ship, two seconds would have cost health.
  w.step(2.0);
  EXPECT_FLOAT_EQ(w.ship().health, 100.f);
}
