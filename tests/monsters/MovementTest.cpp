// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "MonsterWorld.h"
#include "context/FakeParts.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/TreeBossRules.h"

using namespace monstertest;
namespace keys = deckguard::keys;

TEST(MonsterMovement, AStepLongerThanTheRestLandsExactlyOnTheEndPointAndAttacksThatFrame) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile, {-2.95f, 0.4f, 0.f});
  m.setSpeed(50.f);  // one frame covers far more than the 0.05 left
  world.frames(1);
  EXPECT_EQ(m.transform().position().x, -3.f);
  EXPECT_EQ(m.transform().position().y, 0.4f);  // a horizontal step keeps the lane's height
  EXPECT_TRUE(m.isAttacking());
  EXPECT_FALSE(m.isWalking());
  EXPECT_EQ(world.shipLoss(), 10.f);  // the first blow comes at once
}

TEST(MonsterMovement, WalksAtItsSpeedOnGameTimeAndStandsStillWhileTheClockIsStopped) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile, {5.f, 0.f, 0.f});
  const float x0 = m.transform().position().x;
  world.step(1.0);
  EXPECT_NEAR(x0 - m.transform().position().x, 1.f, 0.02f);
  platform::Time::timeScale = 0.f;
  const float x1 = m.transform().position().x;
  world.step(1.0);
  EXPECT_EQ(m.transform().position().x, x1);
  platform::Time::timeScale = 1.f;
}

TEST(MonsterMovement, AFrozenMonsterNeitherWalksNorCountsAsMoving) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.FreezeMe();
  const float x = m.transform().position().x;
  world.step(0.5);
  EXPECT_EQ(m.transform().position().x, x);
  EXPECT_FALSE(m.isWalking());
  EXPECT_EQ(world.anim(m).speed, 0.f);
}

TEST(MonsterMovement, AToAndFroMonsterNeverPicksTheSamePointTwiceInARow) {
  MonsterWorld world;
  auto& m = world.spawn(Types::MaleBale, {4.f, -1.f, 0.f});
  m.to_and_FroMonster = true;
  m.setSpeed(40.f);
  world.frames(1);
  ASSERT_EQ(m.pacingTarget(), world.tnf[0]);  // the first point is point 0

  std::vector<int> picks;
  for (int arrival = 0; arrival < 60; ++arrival) {
    world.stepUntil([&] { return !m.mayMove(); });
    const auto it = std::find(world.tnf.begin(), world.tnf.end(), m.pacingTarget());
    picks.push_back(static_cast<int>(it - world.tnf.begin()));
    m.BackFromAttack();  // the end of its attack animation
  }
  EXPECT_NE(picks.front(), 0);  // the first pick is never point 0
  for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << "pick " << i;
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 3u);
}

TEST(MonsterMovement, AToAndFroMonsterFiresAttackAtEachPointAndStopsUntilItsAttackEnds) {
  MonsterWorld world;
  auto& m = world.spawn(Types::MaleBale, {-2.5f, -1.f, 0.f});
  m.to_and_FroMonster = true;
  m.setSpeed(10.f);
  world.stepUntil([&] { return !m.mayMove(); }, 1.0);
  world.frames(1);
  EXPECT_FALSE(m.mayMove());
  EXPECT_EQ(m.transform().position().x, -3.f);
  EXPECT_TRUE(world.anim(m).IsInState("Bite"));
  const float x = m.transform().position().x;
  world.step(0.5);
  EXPECT_EQ(m.transform().position().x, x);  // waits for To_Fro_AttackDone
  EXPECT_EQ(world.shipLoss(), 0.f);          // its damage comes from its throws only
  m.BackFromAttack();
  EXPECT_NE(m.transform().position().x, x);  // one step at once
}

TEST(MonsterMovement, TheTutorialCrocodileStopsWithIdleShowsItsHintAndNeverAttacks) {
  MonsterWorld world;
  std::vector<std::pair<int, bool>> hints;
  fakes::Tutorial tutorial(world.battle());
  tutorial.croco = [&](int n, bool shown) { hints.emplace_back(n, shown); };
  ProgressStore::SetInt(keys::TuT, 0);
  world.spawner->tutorialMonsterCount = 1;
  auto& m = world.spawnReady(Types::Tutorial, {-2.5f, 0.f, 0.f});
  m.TutorialHint(1);
  world.step(1.0);
  EXPECT_EQ(m.transform().position().x, -3.f);
  EXPECT_FALSE(m.mayMove());
  EXPECT_FALSE(m.isAttacking());
  EXPECT_TRUE(world.anim(m).GetBool("Idle"));
  EXPECT_EQ(world.shipLoss(), 0.f);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], std::make_pair(1, true));
  m.DamageMonster(1000, -1);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[1], std::make_pair(1, false));
}

// The second crocodile is made while the first stands at its stop: each still shows and hides
// its own hint, so the first one's hint never stays on screen after it dies.
TEST(MonsterMovement, EachTutorialCrocodileHidesItsOwnHintWhateverWasMadeSince) {
  MonsterWorld world;
  std::vector<std::pair<int, bool>> hints;
  fakes::Tutorial tutorial(world.battle());
  tutorial.croco = [&](int n, bool shown) { hints.emplace_back(n, shown); };
  ProgressStore::SetInt(keys::TuT, 0);
  auto& first = world.spawnReady(Types::Tutorial, {-2.5f, 0.f, 0.f});
  first.TutorialHint(1);
  world.step(1.0);
  auto& second = world.spawnReady(Types::Tutorial, {6.f, 2.f, 0.f});
  second.TutorialHint(2);
  world.spawner->tutorialMonsterCount = 2;
  first.DamageMonster(1000, -1);
  second.DamageMonster(1000, -1);
  const std::vector<std::pair<int, bool>> expected{{1, true}, {1, false}, {2, false}};
  EXPECT_EQ(hints, expected);
}

// Its stop and the ordinary walk both step the spider boss each frame: it covers twice the
// ground of a walker of its speed.
TEST(MonsterMovement, TheSpiderBossWalksAtTwiceItsSpeedToItsStopAndStandsThereWithoutAttacking) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::BossSpiderMama, {3.f, 0.f, 0.f});
  auto& walker = world.spawnReady(Types::Crocodile, {3.f, 2.f, 0.f});
  m.setSpeed(1.f);
  walker.setSpeed(1.f);
  world.step(1.0);
  const float walked = 3.f - walker.transform().position().x;
  EXPECT_NEAR(walked, 1.f, 0.05f);
  EXPECT_NEAR(3.f - m.transform().position().x, 2.f * walked, 0.05f);
  world.step(3.0);
  EXPECT_FALSE(m.isWalking()) << "it stands still and silent at its stop";
  EXPECT_EQ(m.transform().position().x, -3.f);
  EXPECT_TRUE(m.isAttacking());
  EXPECT_TRUE(world.anim(m).GetBool("Idle"));
  EXPECT_EQ(world.shipLoss(), 0.f);
}

TEST(MonsterMovement, StandingSpidersNeverWalk) {
  MonsterWorld world;
  for (const Types kind : {Types::SpiderWeber, Types::SpiderDoctor}) {
    auto& m = world.spawnReady(kind, {2.f, 2.f, 0.f});
    world.step(1.0);
    EXPECT_EQ(m.transform().position().x, 2.f) << MonsterController::monsterTypeName(kind);
    EXPECT_FALSE(m.isAttacking());
  }
}

TEST(MonsterMovement, TheBossTreeSlamsAtItsFirstStopAndSpitsAtItsSecond) {
  MonsterWorld world;
  auto& m = world.spawn(Types::BossMushTree, {0.5f, 0.f, 0.f});
  auto& phases = m.gameObject().AddComponent<deckguard::TreeBossPhases>();
  m.EndPoint(world.tnf[1]);
  world.step(1.0);
  EXPECT_TRUE(m.isAttacking());
  EXPECT_TRUE(m.rulesAs<deckguard::TreeBossRules>()->slamBegun());
  EXPECT_EQ(world.shipLoss(), 0.f);  // the slam's damage comes from its animation frame
  // Its first phase, and what the end of "Death_First" does (its own component): on to the
  // second stop.
  m.DamageMonster(40, -1);
  auto* rules = m.rulesAs<deckguard::TreeBossRules>();
  ASSERT_EQ(rules->phase(), 1);
  rules->walkOnTo(m, &world.tnf[0]->gameObject());
  world.step(4.0);
  EXPECT_EQ(m.transform().position().x, -3.f);
  EXPECT_TRUE(phases.isSpitting()) << "its spit loop begins at the second stop";
  EXPECT_FALSE(m.isAttacking());
  EXPECT_TRUE(world.anim(m).GetBool("Idle2"));
}
