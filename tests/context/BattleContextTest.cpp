// SPDX-License-Identifier: MIT
// The battle context: one per battle screen, found by every part, with its flags at their
// start values in every new battle, and the parts plugged in for as long as they live.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeParts.h"
#include "battle/BattleState.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "context/ShipTarget.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

using deckguard::BattleContext;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The flags of the context with their start values.
struct Flag {
  // Printed when a check fails, since the loop over the table would not otherwise tell which flag
  // was wrong.
  const char* name;
  bool BattleContext::*member;
  bool start;
};
// One table serves both the check of the start values and the last test, which turns each flag
// round. Only firingAllowed starts true. A flag added to the context is covered by both once it
// has a row here.
constexpr Flag kFlags[] = {
    {"firingAllowed", &BattleContext::firingAllowed, true},
    {"fireLocked", &BattleContext::fireLocked, false},
    {"anyPanel", &BattleContext::anyPanel, false},
    {"gameOver", &BattleContext::gameOver, false},
    {"levelEnded", &BattleContext::levelEnded, false},
    {"firesOut", &BattleContext::firesOut, false},
    {"monstersOnFire", &BattleContext::monstersOnFire, false},
    {"freezing", &BattleContext::freezing, false},
    {"icebergDropping", &BattleContext::icebergDropping, false},
    {"mustardGas", &BattleContext::mustardGas, false},
};

// Leaves out coins on purpose of the callers: both have a CoinCounter in the scene, which has
// already plugged itself in.
void expectStartValues(const BattleContext& battle) {
  for (const Flag& f : kFlags) EXPECT_EQ(battle.*f.member, f.start) << f.name;
  EXPECT_TRUE(battle.monsters.empty());
  EXPECT_EQ(battle.ship, nullptr);
  EXPECT_EQ(battle.shipTarget, nullptr);
  EXPECT_EQ(battle.tutorial, nullptr);
}

// The store is attached once both members are built and detached in the destructor's body, which
// runs before the members are destroyed, so ProgressStore is not left pointing at a store that has
// gone.
class ContextTest : public ::testing::Test {
 protected:
  ContextTest() { platform::ProgressStore::attach(&store); }
  ~ContextTest() override { platform::ProgressStore::attach(nullptr); }

  // Declared before the engine, so it is destroyed after it.
  platform::KeyValueStore store;
  platform::Engine engine;
};

}  // namespace

TEST_F(ContextTest, EveryPartOfAScreenFindsTheSameContextMadeOnFirstUse) {
  platform::Scene& scene = engine.scene();
  // Has to come before the first call of of(), which makes the context; find() only looks and
  // gives null when there is none.
  EXPECT_EQ(BattleContext::find(scene), nullptr) << "a screen without a battle has none";
  BattleContext& first = BattleContext::of(scene);
  EXPECT_EQ(&BattleContext::of(scene), &first);
  EXPECT_EQ(BattleContext::find(scene), &first);
  auto& coins = scene.createObject("Coins").AddComponent<deckguard::CoinCounter>();
  EXPECT_EQ(&BattleContext::of(coins), &first);
  EXPECT_EQ(first.coins, &coins) << "the counter plugged itself in when it woke";
  expectStartValues(first);
}

TEST_F(ContextTest, APartPlugsInWhenItWakesAndOutWhenItGoesLeavingAnotherInPlace) {
  platform::Scene& scene = engine.scene();
  BattleContext& battle = BattleContext::of(scene);
  auto& shipObject = scene.createObject("Ship");
  auto& ship = shipObject.AddComponent<deckguard::Ship>();
  EXPECT_EQ(battle.ship, &ship);
  // A Ship fills two entries with one object, and so does the spawner below. The cast gives the
  // pointer to the base part, whose address may differ from that of the whole object.
  EXPECT_EQ(battle.shipTarget, static_cast<deckguard::ShipTarget*>(&ship)) << "its interface for the monsters";
  auto& spawner = scene.createObject("Spawner").AddComponent<deckguard::WaveSpawner>();
  EXPECT_EQ(battle.waveSpawner, &spawner);
  EXPECT_EQ(battle.spawner, static_cast<deckguard::MonsterSpawner*>(&spawner));

  // A second ship takes the entry; when the first goes, the second stays.
  auto& second = scene.createObject("Ship2").AddComponent<deckguard::Ship>();
  // The last to wake wins the entry, though the first ship is still alive.
  EXPECT_EQ(battle.ship, &second);
  platform::Destroy(shipObject);
  engine.step(kFrame);
  // A part that goes may clear the entry only while the entry still holds that part. Setting it to
  // null regardless would lose the second ship here.
  EXPECT_EQ(battle.ship, &second);
  platform::Destroy(second.gameObject());
  platform::Destroy(spawner.gameObject());
  engine.step(kFrame);
  EXPECT_EQ(battle.ship, nullptr);
  EXPECT_EQ(battle.shipTarget, nullptr);
  EXPECT_EQ(battle.waveSpawner, nullptr);
  EXPECT_EQ(battle.spawner, nullptr);
}

TEST_F(ContextTest, AFakeTakesItsPlaceForItsLifeAndLeavesIt) {
  BattleContext& battle = BattleContext::of(engine.scene());
  // With nothing plugged in, the context gives these answers itself, so callers need no null check
  // of their own.
  EXPECT_FALSE(battle.newMonsterPanelActive());
  EXPECT_EQ(battle.dynamites(), 0);
  EXPECT_FALSE(battle.boostRunning());
  {
    fakes::Introductions intro(battle);
    intro.panelActive = [] { return true; };
    fakes::Explosives explosives(battle);
    explosives.dynamite = [] { return 3; };
    fakes::Boost boost(battle);
    boost.running = [] { return true; };
    EXPECT_TRUE(battle.newMonsterPanelActive());
    EXPECT_EQ(battle.dynamites(), 3);
    EXPECT_TRUE(battle.boostRunning());
  }
  EXPECT_EQ(battle.introductions, nullptr);
  EXPECT_EQ(battle.explosives, nullptr);
  EXPECT_EQ(battle.boost, nullptr);
}

// The context goes with its screen: the next battle starts with every flag at its start value,
// however the last one left them; the level choice is the launch's and stays.
TEST_F(ContextTest, TheNextScreensBattleStartsAfresh) {
  // The counter is all this screen needs to have a battle, while the Map screen builds nothing and
  // so has no context.
  engine.registerScreen(
      "Game", [](platform::Scene& scene) { scene.createObject("Coins").AddComponent<deckguard::CoinCounter>(); });
  engine.registerScreen("Map", [](platform::Scene&) {});
  engine.loadSceneNow("Game");
  deckguard::Services::get().level.levelNumber = 7;
  BattleContext* first = &BattleContext::of(engine.scene());
  // Turns each flag away from its start value: firingAllowed to false, the others to true. Any
  // flag carried over into the next battle would then fail its check.
  for (const Flag& f : kFlags) first->*f.member = !f.start;
  first->monsters.emplace_back();
  // The Ref turns false when its target goes. After the screen change the plain pointer first may
  // dangle, so only the Ref is asked.
  const platform::Ref<BattleContext> old(first);

  engine.loadSceneNow("Map");
  EXPECT_FALSE(old) << "the context went with its screen";
  EXPECT_EQ(BattleContext::find(engine.scene()), nullptr);
  engine.loadSceneNow("Game");
  BattleContext& next = BattleContext::of(engine.scene());
  // Values are compared rather than addresses, because a new context may be given the memory of
  // the old one.
  expectStartValues(next);
  EXPECT_NE(next.coins, nullptr);
  EXPECT_EQ(next.level().levelNumber, 7) << "the level choice outlives the battle";
}
