// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "MonsterWorld.h"
#include "monsters/AnchorAttack.h"
#include "monsters/AnchorDrop.h"
#include "monsters/SnailShellRules.h"
#include "monsters/TreeBossRules.h"

using namespace monstertest;
namespace keys = deckguard::keys;

namespace {

// Every drop of the ship's health while stepping: when it came and how much it was.
struct Blows {
  // Parallel lists: record() appends to both in the same frame, so index i in each means the same
  // blow.
  std::vector<double> times;
  std::vector<float> amounts;
  // Amounts are differences of floats, so a blow worth 14 / 1.4 is matched within 1e-3 rather than
  // exactly.
  int count(float amount) const {
    return static_cast<int>(
        std::count_if(amounts.begin(), amounts.end(), [&](float a) { return std::abs(a - amount) < 1e-3f; }));
  }
};

// Compares health frame by frame, so it sees frames and not single blows: two blows of 14 and 10
// in one frame would be stored as one entry of 24. The baseline is the health at the call, so
// earlier losses are left out.
Blows record(MonsterWorld& world, double seconds) {
  Blows b;
  float last = world.ship->health;
  const double end = platform::Time::time + seconds;
  while (platform::Time::time < end) {
    world.frames(1);
    if (world.ship->health < last) {
      b.times.push_back(platform::Time::time);
      b.amounts.push_back(last - world.ship->health);
    }
    // Taken whether or not there was a loss, so a rise in health becomes the new baseline instead
    // of hiding the next blow.
    last = world.ship->health;
  }
  return b;
}

}  // namespace

struct AttackRow {
  Types kind;
  float damagePerBlow;  // with attackPower 14
  double interval;
};

class AttackTable : public ::testing::TestWithParam<AttackRow> {};

// The slowest rows blow once a second, so 3 s holds blows at about 0, 1 and 2 s. A blow shows only
// at a frame's end, hence the tolerance of one and a half frames on each gap.
TEST_P(AttackTable, EachKindBlowsItsDamageAtItsInterval) {
  const AttackRow row = GetParam();
  MonsterWorld world;
  auto& m = world.spawn(row.kind, {-3.f, 0.f, 0.f});
  m.attackPower = 14;
  const Blows b = record(world, 3.0);
  // Without this floor an empty record would pass both loops below unchecked.
  ASSERT_GE(b.times.size(), 3u);
  for (const float a : b.amounts) EXPECT_NEAR(a, row.damagePerBlow, 1e-3f);
  for (std::size_t i = 1; i < b.times.size(); ++i) {
    EXPECT_NEAR(b.times[i] - b.times[i - 1], row.interval, 1.5 * kFrame) << "blow " << i;
  }
  // The sound count runs from the world's start and the record only from its own, so they agree
  // only if no blow lands before record() begins.
  EXPECT_EQ(world.audio().count("test_attack"), static_cast<int>(b.times.size()));
}

// The last argument names each case after its kind; gtest needs these names to be unique, so a
// kind can have one row here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AttackTable,
    ::testing::Values(AttackRow{Types::Crocodile, 14.f, 1.0}, AttackRow{Types::Snail, 14.f, 1.0},
                      AttackRow{Types::Snail_NoShell, 10.f, 0.5}, AttackRow{Types::Scorpian, 14.f, 0.3},
                      AttackRow{Types::BossScorpian, 14.f, 0.3}, AttackRow{Types::MushroomSleepy, 14.f, 1.0},
                      AttackRow{Types::FemaleBale, 14.f, 1.0}),
    [](const auto& info) { return std::string(MonsterController::monsterTypeName(info.param.kind)); });

// Losing the shell adds a second attack loop and leaves the first one running, so the ship then
// takes blows of two sizes at two rhythms.
TEST(MonsterAttack, ASnailThatLosesItsShellWhileAttackingRunsBothLoops) {
  MonsterWorld world;
  auto& snail = world.spawn(Types::Snail, {-3.f, 0.f, 0.f});
  snail.attackPower = 14;
  // Long enough for the shell loop to start while the snail still has its shell.
  world.step(0.25);
  const float speed = snail.speed();
  snail.DamageMonster(60, -1);  // 100 -> 40: below half
  EXPECT_TRUE(snail.rulesAs<deckguard::SnailShellRules>()->outOfShell());
  EXPECT_FLOAT_EQ(snail.speed(), speed + 1.f);
  // The window covers about 0.25 to 3.15 s, which holds the full blows due near 1, 2 and 3 s.
  // Whether the fast loop fits five or six depends on where its first blow falls.
  const Blows b = record(world, 2.9);
  // The shell loop goes on with full blows every second; the fast one adds 14 / 1.4 every 0.5 s.
  EXPECT_EQ(b.count(14.f), 3);
  EXPECT_GE(b.count(10.f), 5);
  EXPECT_LE(b.count(10.f), 6);
  // Also proves that the loops never hit in the same frame: a merged blow of 24 would match
  // neither size.
  EXPECT_EQ(b.count(14.f) + b.count(10.f), static_cast<int>(b.amounts.size()));
}

TEST(MonsterAttack, TheBossTreeLoopPlaysItsSlamWithoutDamagingTheShip) {
  MonsterWorld world;
  auto& tree = world.spawn(Types::BossMushTree, {0.f, 0.f, 0.f});
  // Hands the tree its end point directly, so the slam loop starts now and not after a walk.
  tree.EndPoint(world.tnf[1]);
  world.step(20.0);
  EXPECT_TRUE(tree.isAttacking());
  EXPECT_EQ(world.shipLoss(), 0.f);
  EXPECT_EQ(world.audio().count("test_attack"), 2);  // at once and 18 s later
}

// The ship loses 10 a blow, so its loss divided by 10 gives the number of blows, and the scorpion
// must have paid 7 for each one. After 14 blows it has 100 - 98 = 2 left, and the 15th kills it.
TEST(MonsterAttack, AScorpionOnSpikesLosesTheSpikeDamageEveryBlowAndDiesOfIt) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::defenceDamage(3), 7);
  auto& defences = world.engine.scene().createObject("Defences").AddComponent<deckguard::ShipDefences>();
  defences.isSpikesActive = true;
  auto& scorpion = world.spawn(Types::Scorpian, {-3.f, 0.f, 0.f});
  world.step(1.0);
  const float blows = world.shipLoss() / 10.f;
  EXPECT_FLOAT_EQ(scorpion.health(), 100.f - 7.f * blows);
  // The scorpion may be removed during the next step, after which the plain reference must not be
  // used; the handle tells whether it still exists.
  const platform::Ref<MonsterController> alive(&scorpion);
  world.step(5.0);
  EXPECT_TRUE(!alive || alive->isDead()) << "dead, and maybe already removed";
  EXPECT_EQ(world.shipLoss(), 150.f);  // 15 blows of 10; the 15th took it to -5
  EXPECT_EQ(world.spawner->totalDeadMonsters, 1);
}

// The blast makes the hedgehog dead without emptying its health, so unlike other dead monsters it
// still loses health: 100 - 30 = 70. Taking it below zero afterwards adds neither a kill nor
// coins.
TEST(MonsterAttack, TheHedgehogBlowsUpOnceEarnsNothingAndStillTakesHits) {
  MonsterWorld world;
  auto& hedgehog = world.spawn(Types::Hedgehog, {-3.f, 0.f, 0.f});
  hedgehog.attackPower = 25;
  world.frames(2);
  EXPECT_TRUE(world.anim(hedgehog).IsInState("Bite"));  // its blast animation
  world.step(3.0);
  EXPECT_EQ(world.shipLoss(), 25.f);
  EXPECT_TRUE(hedgehog.isDead());
  EXPECT_FALSE(hedgehog.mayMove());
  hedgehog.DamageMonster(30, -1);
  EXPECT_EQ(hedgehog.health(), 70.f);
  hedgehog.DamageMonster(300, -1);
  EXPECT_EQ(world.spawner->totalDeadMonsters, 0);
  EXPECT_EQ(world.coins->currentCoins, 0);
}

// Health goes 25, 15, 5, -5. The last blow is struck because 5 was still left, and at -5 the loop
// strikes no more, though 3 s has room for about ten blows.
TEST(MonsterAttack, NoBlowIsStruckOnceTheShipHasNoHealthLeft) {
  MonsterWorld world;
  world.ship->health = 25.f;
  world.spawn(Types::Scorpian, {-3.f, 0.f, 0.f});
  world.step(3.0);
  EXPECT_EQ(world.ship->health, -5.f);
}

TEST(MonsterAttack, FreezingEndsTheLoopAndUnfreezingBeginsItAgainWhenAttackIsPending) {
  MonsterWorld world;
  auto& m = world.spawn(Types::Crocodile, {-3.f, 0.f, 0.f});
  world.step(0.5);
  ASSERT_EQ(world.shipLoss(), 10.f);
  m.FreezeMe();
  EXPECT_FALSE(m.isAttacking());
  world.step(3.0);
  EXPECT_EQ(world.shipLoss(), 10.f);

  // Held where it stands (as by an anchor), so that only the unfreeze can restart it.
  m.setMoveAllowed(false);
  m.UnFreezeMe();
  // Longer than two attack intervals, so a loop that had started again would show.
  world.step(2.5);
  EXPECT_FALSE(m.isAttacking());
  EXPECT_EQ(world.shipLoss(), 10.f);

  m.FreezeMe();
  world.anim(m).SetTrigger("Attack");  // a blow's trigger the frozen picture did not take
  m.UnFreezeMe();
  // The pending trigger makes UnFreezeMe restart the loop itself, within the call and although
  // movement is still barred.
  EXPECT_TRUE(m.isAttacking());
  EXPECT_EQ(world.shipLoss(), 20.f);  // the new loop blows at once
  world.step(1.5);
  EXPECT_EQ(world.shipLoss(), 30.f);
}

// Here movement is allowed and no trigger is pending, so one frame of walking finds the end point
// and starts a new loop, which blows at once: 10 becomes 20.
TEST(MonsterAttack, AnUnfrozenMonsterAtItsEndPointAttacksAgainByWalking) {
  MonsterWorld world;
  auto& m = world.spawn(Types::Crocodile, {-3.f, 0.f, 0.f});
  world.step(0.5);
  m.FreezeMe();
  world.step(1.0);
  m.UnFreezeMe();
  world.frames(1);
  EXPECT_TRUE(m.isAttacking());
  EXPECT_EQ(world.shipLoss(), 20.f);
}

TEST(MonsterAttack, AnUnfrozenBossTreeBeginsItsSlamLoopAgainOnlyWhenTheOldOneHasEnded) {
  MonsterWorld world;
  auto& tree = world.spawn(Types::BossMushTree, {0.f, 0.f, 0.f});
  tree.EndPoint(world.tnf[1]);
  world.step(1.0);
  tree.FreezeMe();
  tree.UnFreezeMe();  // the first loop is still waiting out its 18 s
  EXPECT_TRUE(tree.isAttacking());
  EXPECT_EQ(world.audio().count("test_attack"), 1);
  tree.FreezeMe();
  // Outlasts the 18 s wait, so the old loop wakes while the tree is frozen and ends without
  // another slam. The second sound counted below therefore belongs to the new loop.
  world.step(19.0);
  EXPECT_TRUE(tree.rulesAs<deckguard::TreeBossRules>()->slamLoopEnded());
  tree.UnFreezeMe();
  EXPECT_FALSE(tree.rulesAs<deckguard::TreeBossRules>()->slamLoopEnded());
  EXPECT_EQ(world.audio().count("test_attack"), 2);
}

TEST(MonsterAttack, UnfreezingResumesTheAnchorAttackOnTheFirstAnchorThatStillExists) {
  struct Case {
    std::vector<bool> alive;
    int attacked;  // index among the anchors made, -1 for none
    std::size_t left;
  };
  // The pass walks the list by index and drops dead entries as it goes. With {false, false, true},
  // index 0 is dropped, anchor 1 moves into its place unseen, and index 1 is now anchor 2, which
  // is attacked. The dead anchor 1 stays listed, so two are left.
  const Case cases[] = {
      {{true, true}, 0, 2},
      {{false, true}, -1, 1},  // the entry that moves up is not looked at in this pass
      {{false, false, true}, 2, 2},
      {{}, -1, 0},
  };
  for (const Case& c : cases) {
    MonsterWorld world;
    auto& m = world.spawnReady(Types::Crocodile);
    // Frozen while the anchors take hold: none is attacked yet, all are listed.
    m.FreezeMe();
    std::vector<GameObject*> anchors;                      // for identity only: some are destroyed
    std::vector<platform::Ref<GameObject>> anchorHandles;  // tell which still exist
    for (std::size_t i = 0; i < c.alive.size(); ++i) {
      anchors.push_back(&world.engine.scene().createObject("Anchor" + std::to_string(i)));
      anchorHandles.emplace_back(anchors.back());
      deckguard::AnchorAttack::of(m).StopAndAttack(anchors.back()->AddComponent<deckguard::AnchorDrop>());
    }
    for (std::size_t i = 0; i < c.alive.size(); ++i) {
      if (!c.alive[i]) platform::Destroy(*anchors[i]);
    }
    world.frames(1);
    deckguard::AnchorAttack::of(m);
    m.FreezeMe();
    m.UnFreezeMe();
    // The anchor beaten is the one whose health went down.
    GameObject* attacked = nullptr;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      // The handle is asked first, because the raw pointer of a destroyed anchor must not be
      // followed.
      if (anchorHandles[i] &&
          anchors[i]->GetComponent<deckguard::AnchorDrop>()->health < deckguard::AnchorDrop::kFullHealth) {
        attacked = anchors[i];
      }
    }
    EXPECT_EQ(attacked, c.attacked < 0 ? nullptr : anchors[static_cast<std::size_t>(c.attacked)]);
    EXPECT_EQ(m.attackingAnchor(), c.attacked >= 0);
    EXPECT_EQ(m.anchors().size(), c.left);
  }
}
