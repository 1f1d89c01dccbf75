// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DefenceWorld.h"
#include "foundation/Services.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace defencetest;

namespace {

// Plays hits, fires and shocks against a ship in a DefenceWorld and checks hull, shield, bars and
// the calls that reach the game. Owned defences and stored values must be in place before
// readyShip, because the ship takes them up while its first frame runs. After that DamageShip and
// ShipIsOnFire change the health at once, while defeat, reminder, flash and fire need frames or
// steps to play out. The counters in world.calls show how often the game was told.
constexpr int kLifebuoy = ShipDefences::kLifebuoyId;
constexpr int kMetalGuard = ShipDefences::kMetalGuardId;

// The ship of a battle in `level`, set up (its first frame has run).
Ship& readyShip(DefenceWorld& world, int level = 3) {
  // The level is set before the ship is built and runs its first frame, so the set-up already sees
  // the right one.
  deckguard::Services::get().level.levelNumber = level;
  world.buildShip();
  world.frames(1);
  return world.controller();
}

}  // namespace

TEST(Ship, SetUpWithoutDefences) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  EXPECT_FLOAT_EQ(ship.health, 100.f);
  EXPECT_FLOAT_EQ(ship.originalHealth, 100.f);
  EXPECT_FLOAT_EQ(ship.initialHealth, 100.f);
  EXPECT_FLOAT_EQ(ship.healthBar->maxValue, 100.f);
  EXPECT_FLOAT_EQ(ship.healthBar->value(), 100.f);
  EXPECT_FALSE(ship.shieldBar->gameObject().activeSelf());
  // An assertion, since the next check dereferences the icon.
  ASSERT_NE(ship.shieldIcon, nullptr);
  EXPECT_FALSE(ship.shieldIcon->activeSelf()) << "no shield, no shield beside the bars";
  EXPECT_FALSE(ship.checkHealth);
}

// The hull's 100 plus the bonus of 150 gives 250. The bar's maximum has to grow too, or a full
// hull could not show as a full bar.
TEST(Ship, LifebuoyAddsItsBonusAtTheStart) {
  DefenceWorld world;
  world.own(kLifebuoy);
  Ship& ship = readyShip(world);
  EXPECT_FLOAT_EQ(ship.health, 250.f);
  EXPECT_FLOAT_EQ(ship.originalHealth, 250.f);
  EXPECT_FLOAT_EQ(ship.initialHealth, 250.f);
  EXPECT_FLOAT_EQ(ship.healthBar->maxValue, 250.f);
  EXPECT_FLOAT_EQ(ship.healthBar->value(), 250.f);
}

TEST(Ship, ShieldTakesItsHealthFromTheStore) {
  struct Case {
    int stored;  // 0: absent
    float shield;
  };
  for (const Case c : {Case{0, 150.f}, Case{40, 40.f}}) {
    // A new world for each case keeps the stored value of one out of the next.
    DefenceWorld world;
    world.own(kMetalGuard);
    // The key is left unwritten for 0, so the first case tests a missing entry, which falls back
    // to 150, and not a stored zero.
    if (c.stored != 0) world.store.SetInt(deckguard::keys::defenceDamage(kMetalGuard), c.stored);
    Ship& ship = readyShip(world);
    EXPECT_FLOAT_EQ(ship.shieldHealth, c.shield) << c.stored;
    EXPECT_TRUE(ship.shieldBar->gameObject().activeSelf());
    EXPECT_TRUE(ship.shieldIcon->activeSelf()) << "the shield shows with its bar";
    EXPECT_FLOAT_EQ(ship.shieldBar->maxValue, c.shield);
  }
}

// A hit of 30 on a shield with 10 left spends the shield; the hull keeps its health.
TEST(Ship, ShieldSwallowsAnOverflowingHit) {
  DefenceWorld world;
  world.own(kMetalGuard);
  world.store.SetInt(deckguard::keys::defenceDamage(kMetalGuard), 10);
  Ship& ship = readyShip(world);

  // 10 - 30 leaves the shield at -20. The 20 beyond its strength are not passed on to the hull,
  // and the hull's damage flag stays down.
  ship.DamageShip(30.f);
  EXPECT_FLOAT_EQ(ship.shieldHealth, -20.f);
  EXPECT_FLOAT_EQ(ship.health, 100.f);
  EXPECT_FALSE(ship.isDamage);
  EXPECT_FALSE(world.defences().metalGuard->activeSelf());
  EXPECT_TRUE(ship.shieldBar->gameObject().activeSelf()) << "a spent shield keeps its bar";

  // With the shield below zero the whole hit reaches the hull: 100 - 5 = 95.
  ship.DamageShip(5.f);
  EXPECT_FLOAT_EQ(ship.health, 95.f);
  EXPECT_TRUE(ship.isDamage);
  EXPECT_FLOAT_EQ(ship.healthBar->value(), 95.f);
}

TEST(Ship, DefeatIsReportedOnce) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  ship.DamageShip(100.f);
  // The report comes from the frames, not from DamageShip itself. Three of them run with the
  // health at 0 to show that isGameOver holds back a second report.
  world.frames(3);
  EXPECT_EQ(world.calls.gameOverFail, 1);
  EXPECT_TRUE(ship.isGameOver);
  ship.DamageShip(10.f);
  world.frames(30);
  EXPECT_EQ(world.calls.gameOverFail, 1) << "health stays below 0, the defeat is not reported again";

  // The revive restores the ship and clears the flag; the next defeat is reported anew.
  ship.RestoreHealth();
  // The flag is what blocks a new report, so it has to be down before the next defeat can count.
  ship.isGameOver = false;
  // These frames show that clearing the flag on a restored ship reports nothing by itself.
  world.frames(3);
  EXPECT_EQ(world.calls.gameOverFail, 1);
  ship.DamageShip(100.f);
  world.frames(1);
  EXPECT_EQ(world.calls.gameOverFail, 2);
}

TEST(Ship, RestoreHealthRefillsHullAndShield) {
  DefenceWorld world;
  world.own(kLifebuoy);
  world.own(kMetalGuard);
  Ship& ship = readyShip(world);
  ship.DamageShip(200.f);  // spends the shield of 150
  ship.DamageShip(100.f);
  // The first hit took the shield from 150 to -50 and left the hull at 250; the second took the
  // hull to 150. Both are now short, so the refill has something to do on each.
  ASSERT_FLOAT_EQ(ship.health, 150.f);
  ASSERT_FALSE(world.defences().metalGuard->activeSelf());

  ship.RestoreHealth();
  EXPECT_FLOAT_EQ(ship.health, 250.f);
  EXPECT_FLOAT_EQ(ship.healthBar->value(), 250.f);
  EXPECT_FLOAT_EQ(ship.shieldHealth, 150.f);
  EXPECT_FLOAT_EQ(ship.shieldBar->value(), 150.f);
  EXPECT_TRUE(world.defences().metalGuard->activeSelf());
}

// The refill must not hand out a shield the player does not own: its health stays 0, and the guard
// and its bar stay hidden.
TEST(Ship, RestoreHealthWithoutMetalGuardLeavesTheShieldAway) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  ship.DamageShip(60.f);
  ship.RestoreHealth();
  EXPECT_FLOAT_EQ(ship.health, 100.f);
  EXPECT_FLOAT_EQ(ship.shieldHealth, 0.f);
  EXPECT_FALSE(world.defences().metalGuard->activeSelf());
  EXPECT_FALSE(ship.shieldBar->gameObject().activeSelf());
}

// Level 20 with the lifebuoy: the reminder comes once, when the hull drops below 35 % of
// its start health (87.5 of 250); other levels never ask for it.
TEST(Ship, WeakShipReminderComesOnceInItsLevels) {
  for (const int level : {5, 10, 20, 3, 19}) {
    DefenceWorld world;
    world.own(kLifebuoy);
    Ship& ship = readyShip(world, level);
    // Of the levels tried, 5, 10 and 20 give the reminder; 3 and 19 do not, whatever the damage.
    const int expected = level % 5 == 0 ? 1 : 0;
    ship.DamageShip(160.f);  // 90 left: 36 %
    world.frames(2);
    EXPECT_EQ(world.calls.gettingLose, 0) << level;
    // 85 of 250 is 34 %, just under the limit.
    ship.DamageShip(5.f);
    world.frames(2);
    EXPECT_EQ(world.calls.gettingLose, expected) << level;
    // Down to 35, far below the limit, and still no second reminder.
    ship.DamageShip(50.f);
    world.frames(2);
    EXPECT_EQ(world.calls.gettingLose, expected) << level;
  }
}

TEST(Ship, HitFlashesTheBarForATenthOfASecond) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  world.step(1.0);
  ship.DamageShip(1.f);
  world.frames(1);
  EXPECT_TRUE(ship.isDamage);
  EXPECT_EQ(ship.fillImage->color, ship.flashColour);
  // Together with the frame before, this passes the tenth of a second, so the flag drops.
  world.step(0.12);
  EXPECT_FALSE(ship.isDamage);
  // The colour turns back over several frames, so after one more it only has to be greener than
  // the flash.
  world.frames(1);
  EXPECT_GT(ship.fillImage->color.g, ship.flashColour.g) << "the colour heads back to the healthy green";
  world.step(2.0);
  // Compared with a tolerance, because the colour approaches the healthy one gradually.
  EXPECT_NEAR(ship.fillImage->color.r, Ship::kHealthyColour.r, 1e-3f);
  EXPECT_NEAR(ship.fillImage->color.g, Ship::kHealthyColour.g, 1e-3f);
}

// Fuel 4 burns 50 × 1/60 per tick: five ticks of 4 damage, 0.5 s apart; then the fire fades
// for 0.5 s and goes out.
TEST(Ship, FireBurnsWhileItsFuelLastsThenFades) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  ship.ShipIsOnFire(4.f);
  EXPECT_TRUE(ship.isShipOnFire);
  EXPECT_TRUE(ship.shipFire->activeSelf());
  // The first tick burns at once, so the ticks fall at 0, 0.5, 1, 1.5 and 2 s.
  EXPECT_FLOAT_EQ(ship.health, 96.f);
  // At 2.2 s all five ticks are done: 100 - 5 × 4 = 80. The fire still counts as burning until the
  // next tick, at 2.5 s, finds no fuel.
  world.step(2.2);
  EXPECT_FLOAT_EQ(ship.health, 80.f);
  EXPECT_TRUE(ship.isShipOnFire);
  // At 2.65 s the fire is out but its picture is still fading, which ends at about 3 s.
  world.step(0.45);
  EXPECT_FALSE(ship.isShipOnFire);
  EXPECT_FLOAT_EQ(ship.fireDamage, 0.f);
  EXPECT_TRUE(ship.shipFire->activeSelf());
  EXPECT_TRUE(ship.shipFire->GetComponent<platform::Animator>()->IsInState("Fadeout"));
  world.step(0.6);
  EXPECT_FALSE(ship.shipFire->activeSelf());
  EXPECT_FLOAT_EQ(ship.health, 80.f);
}

TEST(Ship, MoreFuelWhileBurningLengthensTheFire) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  ship.ShipIsOnFire(4.f);
  world.step(1.1);         // three ticks
  ship.ShipIsOnFire(2.f);  // adds fuel; the running fire keeps burning by 4 a tick
  // Three ticks of 4 make 12. The second call adds no tick of its own, so the health is the same
  // before and after it.
  EXPECT_FLOAT_EQ(ship.health, 88.f);
  world.step(10.0);
  EXPECT_FALSE(ship.isShipOnFire);
  // Fuel 6 in all at 0.8333 a tick: eight ticks of 4.
  EXPECT_FLOAT_EQ(ship.health, 68.f);
}

TEST(Ship, FireLitAgainDuringItsFadeStaysOn) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  ship.ShipIsOnFire(0.5f);  // one tick
  world.step(0.7);
  ASSERT_FALSE(ship.isShipOnFire);
  // The first fire went out at 0.5 s and fades until 1 s, so this one is lit at 0.7 s, in the
  // middle of the fade.
  ship.ShipIsOnFire(0.5f);
  // At 1.1 s the old fade is over, while the new fire burns until about 1.2 s. If the end of the
  // old fade still hid the picture, it would be gone now.
  world.step(0.4);  // the first fire's fade has ended
  EXPECT_TRUE(ship.shipFire->activeSelf());
  EXPECT_TRUE(ship.shipFire->GetComponent<platform::Animator>()->IsInState("Burn"));
}

TEST(Ship, ShockVibrateShakesTheShip) {
  DefenceWorld world;
  Ship& ship = readyShip(world);
  auto* animator = world.ship->GetComponent<platform::Animator>();
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_TRUE(animator->IsInState("Idle"));
  ship.ShockVibrate();
  // The animator needs a frame to take up the change of state.
  world.frames(1);
  EXPECT_TRUE(animator->IsInState("Shocked"));
  // The shock ends by itself: nothing is called to bring the ship back to Idle.
  world.step(0.6);
  EXPECT_TRUE(animator->IsInState("Idle"));
}
