// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <cstdint>
#include <limits>

#include "BattleWorld.h"
#include "context/FakeParts.h"
#include "defences/WebShooter.h"
#include "foundation/Services.h"
#include "panels/BattlePanels.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/PlayerController.h"

using namespace battletest;
using deckguard::BattlePanels;
using deckguard::Services;

namespace {

// Records the spawner's events.
struct Events {
  // The sink captures this, so the recorder must stay at one address while it is attached. That is
  // why copying is deleted and why the destructor removes the sink.
  Events() {
    platform::EventTrace::setSink([this](std::string_view kind, const nlohmann::json& fields) {
      list.push_back({std::string(kind), fields});
    });
  }
  ~Events() { platform::EventTrace::setSink(nullptr); }
  Events(const Events&) = delete;
  Events& operator=(const Events&) = delete;
  int count(std::string_view kind) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching events.
    for (const auto& e : list) n += e.kind == kind;
    return n;
  }
  // Wave numbers in the events count from 1, while the spawner's nextWave counts from 0: the
  // second wave is 2 here and index 1 there.
  std::vector<int> waveStarts() const {
    std::vector<int> w;
    for (const auto& e : list) {
      if (e.kind == "wave_start") w.push_back(e.fields["wave"].get<int>());
    }
    return w;
  }
  struct Event {
    std::string kind;
    nlohmann::json fields;
  };
  std::vector<Event> list;
};

// Expects the child to exist. In the ripples used below, child 0 is the front sprite and child 1
// the back one.
platform::SpriteRenderer* firstChildSprite(platform::GameObject* parent, int child) {
  return parent->transform().GetChild(child).gameObject().GetComponent<platform::SpriteRenderer>();
}

}  // namespace

TEST(Spawner, WaitsForReadyToSpawnThenRunsWavesInOrder) {
  BattleWorld world;
  Events events;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Snail, 1, 0.f)})});
  // Three seconds without readyToSpawn must produce nothing, even though the first wave has no
  // delay of its own.
  world.step(3.0);
  EXPECT_EQ(world.live(), 0u);
  EXPECT_FALSE(s.waveActivate);

  s.readyToSpawn = true;
  world.frames(2);
  EXPECT_TRUE(s.waveActivate);
  // The request flag is used up once the wave starts; waveActivate carries the running state from
  // then on.
  EXPECT_FALSE(s.readyToSpawn);
  ASSERT_EQ(world.live(), 1u);
  EXPECT_EQ(world.created(Types::Crocodile), 1);

  world.killAll();
  // No new readyToSpawn is needed here: an empty field after a fully spawned wave is enough to
  // bring on the next one.
  world.frames(3);
  EXPECT_EQ(s.nextWave, 1);
  EXPECT_EQ(world.created(Types::Snail), 1);
  EXPECT_EQ(events.waveStarts(), (std::vector<int>{1, 2}));
  EXPECT_EQ(events.count("wave_complete"), 1);
}

// Two entries 1 s apart with 10 s between entry starts: clearing the field after the first
// entry completes the wave, and the second entry still comes while the next wave runs.
TEST(Spawner, OverlappingEntriesCompleteTheWaveEarly) {
  BattleWorld world;
  auto& s = world.makeSpawner({wave(10.f, {entry(Types::Crocodile, 2, 1.f), entry(Types::Snail, 1, 0.f)}),
                               wave(0.f, {entry(Types::Hedgehog, 1, 0.f)})});
  s.readyToSpawn = true;
  // By 1.5 s both crocodiles are out, at about 0 s and 1 s, but the snail's entry is not due until
  // 10 s. allMonstersSpawned is already true at this point, so it speaks for the entry that has
  // run and not for the whole wave.
  world.step(1.5);
  ASSERT_EQ(world.created(Types::Crocodile), 2);
  EXPECT_TRUE(s.allMonstersSpawned);
  world.killAll();
  world.step(0.5);
  EXPECT_EQ(s.nextWave, 1) << "the wave completes before its second entry starts";
  EXPECT_EQ(world.created(Types::Hedgehog), 1);
  EXPECT_EQ(world.created(Types::Snail), 0);

  // The clock now stands at about 1.5 + 0.5 + 8.5 = 10.5 s, just past the 10 s gap between the two
  // entry starts.
  world.step(8.5);
  EXPECT_EQ(world.created(Types::Snail), 1) << "the first wave's late entry still comes";
}

TEST(Spawner, SpiderEntriesAreCappedAtFourAndTheCapIsWrittenBack) {
  BattleWorld world;
  auto& s = world.makeSpawner(
      {wave(0.f, {entry(Types::SpiderWeber, 7, 0.5f)}), wave(0.f, {entry(Types::SpiderDoctor, 9, 0.5f)})});
  s.readyToSpawn = true;
  // Long enough for seven spiders at 0.5 s apart, so a count of four shows the cap and not a lack
  // of time. The four stay alive, which keeps the second wave from starting.
  world.step(10.0);
  EXPECT_EQ(world.created(Types::SpiderWeber), 4);
  // The wave data itself is changed, so whoever reads Waves after the entry has run sees 4 and not
  // the 7 it was given.
  EXPECT_EQ(s.Waves[0].monstersType[0].monsterCount, 4);
  EXPECT_EQ(s.Waves[1].monstersType[0].monsterCount, 9) << "a wave not yet run keeps its count";
}

TEST(Spawner, GroundLayersRiseByMaxSpritesAndRipplesFallPerLane) {
  // Start points 3 and 4 are lane 2, 5 and 6 lane 3.
  BattleWorld world(6);
  // There are no waves: the test calls ControlMonsterLayers directly, so only these four calls
  // move the lane counters.
  auto& s = world.makeSpawner({});
  std::vector<MonsterController*> lane2;
  for (int i = 0; i < 3; ++i) {
    auto& o = platform::Instantiate("Crocodile");
    auto* m = o.GetComponent<MonsterController>();
    s.ControlMonsterLayers(*m, "MonsterLayer2");
    lane2.push_back(m);
  }
  auto& other = *platform::Instantiate("Crocodile").GetComponent<MonsterController>();
  s.ControlMonsterLayers(other, "MonsterLayer3");

  for (int i = 0; i < 3; ++i) {
    const int n = i + 1;
    MonsterController& m = *lane2[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.sortingLayerName(), "MonsterLayer2");
    // The nth monster of a lane gets order 10 * n (10, 20, 30), leaving ten orders for the parts
    // of each figure before the next monster begins.
    EXPECT_EQ(m.sortingOrder(), 10 * n);
    auto* front = firstChildSprite(m.movingRipples, 0);
    // The front ripple sits on the next lane's layer, so that it covers the monster, and its order
    // falls (-1, -2, -3), which keeps it behind that lane's own monsters, whose orders start at
    // 10.
    EXPECT_EQ(front->sortingLayerName(), "MonsterLayer3");
    EXPECT_EQ(front->sortingOrder(), -n);
    auto* deathFront = firstChildSprite(m.deathRipple, 0);
    auto* deathBack = firstChildSprite(m.deathRipple, 1);
    // The death ripple is split over two layers: the back half shares the monster's layer and the
    // front half goes to the next one. Unlike the moving ripple, both halves take the monster's
    // positive order.
    EXPECT_EQ(deathBack->sortingLayerName(), "MonsterLayer2");
    EXPECT_EQ(deathBack->sortingOrder(), 10 * n);
    EXPECT_EQ(deathFront->sortingLayerName(), "MonsterLayer3");
    EXPECT_EQ(deathFront->sortingOrder(), 10 * n);
  }
  EXPECT_EQ(other.sortingOrder(), 10) << "each lane counts on its own";
  EXPECT_EQ(firstChildSprite(other.movingRipples, 0)->sortingOrder(), -1);
}

TEST(Spawner, PlacedMonstersTakeTheirStartPointsLaneAndEndPoint) {
  BattleWorld world(4);
  Events events;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 4, 0.f)})});
  s.readyToSpawn = true;
  world.step(0.5);
  ASSERT_EQ(world.live(), 4u);
  // Indexed directly by lane number, so slot 0 stays unused and lanes up to 5 fit.
  std::array<int, 6> perLane{};
  for (const auto& e : events.list) {
    if (e.kind != "spawn") continue;
    const auto point = e.fields["startPoint"].get<std::size_t>();
    const int lane = BattleWorld::laneOfStartPoint(point);
    EXPECT_EQ(e.fields["layer"], "MonsterLayer" + std::to_string(lane));
    // Counted before the check, as the first monster of a lane is expected at order 10 and not 0.
    // Which points are drawn is random, so the expected order is built from the events as they
    // come.
    ++perLane[static_cast<std::size_t>(lane)];
    EXPECT_EQ(e.fields["order"].get<int>(), 10 * perLane[static_cast<std::size_t>(lane)]);
  }
  for (const auto& m : world.battle().monsters) {
    ASSERT_NE(m->endPoint(), nullptr);
    // For a walking monster the end point and the boss stop are the same object. The height check
    // then ties that object to the start point, since a monster walks along its own lane.
    EXPECT_EQ(m->endPoint(), m->bossStop());
    EXPECT_FLOAT_EQ(m->endPoint()->transform().position().y, m->transform().position().y)
        << "the end point is the one of the start point used";
  }
}

TEST(Spawner, ALayerOutsideTheLanesFallsBackWithTheBugLine) {
  // Both start points carry a layer name that belongs to no lane, so each of the two spawns takes
  // the fallback and logs one line.
  BattleWorld world(2, {"MonsterLayer6", "MonsterLayer6"});
  platform::LogCapture log;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 2, 0.f)})});
  s.readyToSpawn = true;
  world.step(0.5);
  ASSERT_EQ(world.live(), 2u);
  EXPECT_EQ(log.count("#_BUG_#"), 2);
  // The fallback counts on the first lane's counter: 10 for the first monster and 20 for the
  // second, so the two still do not share an order.
  EXPECT_EQ(s.enviro_1_layer, 20);
  EXPECT_EQ(world.battle().monsters[1]->sortingOrder(), 20);
  EXPECT_EQ(s.ripple_1_layer, 0) << "no ripple layers are set";
}

TEST(Spawner, WhenEveryStartPointIsTakenTheMonsterWaitsForOneToFree) {
  BattleWorld world(2);
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 3, 0.f)})});
  s.readyToSpawn = true;
  // Two points serve two of the three monsters at once; the third has nowhere to go.
  world.frames(2);
  EXPECT_EQ(world.created(Types::Crocodile), 2);
  // About 1.83 s have passed since the points were used, just short of the 2 s hold. The next step
  // brings it to about 2.23 s.
  world.step(1.8);
  EXPECT_EQ(world.created(Types::Crocodile), 2) << "both points are still taken";
  // A waiting monster counts as not yet spawned. If it did not, killing the two on the field would
  // complete the wave without it.
  EXPECT_FALSE(s.allMonstersSpawned);
  world.step(0.4);
  EXPECT_EQ(world.created(Types::Crocodile), 3) << "a point frees itself 2 s after use";
  EXPECT_TRUE(s.allMonstersSpawned);
}

TEST(Spawner, AWaitingFirstMonsterDoesNotLetTheWaveCompleteAgain) {
  BattleWorld world(1);
  auto& s =
      world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                         wave(0.f, {entry(Types::Crocodile, 1, 0.f)})});
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  // The only point is still taken: wave 2's monster waits; the field is empty meanwhile.
  world.step(1.0);
  // The empty field looks just like a cleared wave. Advancing here would push nextWave to 2 and
  // skip the wave whose monster is still waiting.
  EXPECT_EQ(s.nextWave, 1);
  // The point's 2 s hold has run out by now, so the waiting monster comes out and the index still
  // has not moved.
  world.step(1.5);
  EXPECT_EQ(s.nextWave, 1);
  EXPECT_EQ(world.live(), 1u);
}

TEST(Spawner, TutorialAndBossesUseTheirFixedPoints) {
  BattleWorld world;
  Events events;
  // Three tutorial monsters are asked for but only two can be made. The boss entry starts 1 s
  // later, which falls within the 1.5 s step.
  auto& s = world.makeSpawner({wave(1.f, {entry(Types::Tutorial, 3, 0.f), entry(Types::BossMushTree, 1, 0.f)})});
  s.readyToSpawn = true;
  world.step(1.5);
  EXPECT_EQ(s.tutorialMonsterCount, 2);
  EXPECT_EQ(world.created(Types::Tutorial), 2) << "a third tutorial monster is not made";
  std::vector<int> points;
  for (const auto& e : events.list) {
    if (e.kind == "spawn") points.push_back(e.fields["startPoint"].get<int>());
  }
  // Both tutorial monsters use start point 5 and the boss point 8, with no random draw, so the
  // whole list can be compared exactly.
  EXPECT_EQ(points, (std::vector<int>{5, 5, 8}));
  const auto& list = world.battle().monsters;
  ASSERT_EQ(list.size(), 3u);
  // The tutorial pair shares a start point but not a goal: the first heads for tnf[1] and the
  // second for tnf[2].
  EXPECT_EQ(list[0]->endPoint(), &world.tnf[1]->gameObject());
  EXPECT_EQ(list[1]->endPoint(), &world.tnf[2]->gameObject());
  EXPECT_EQ(list[2]->bossStop(), &world.tnf[1]->gameObject());
  // The third tutorial monster that was never made must not hold the wave open, or it could not
  // complete.
  EXPECT_TRUE(s.allMonstersSpawned);
}

TEST(Spawner, FlyersFollowTheDrawnPathAndDoNotWalk) {
  BattleWorld world;
  // The web shooter stands far away: it only keeps its list.
  auto& webObject = world.engine.scene().createObject("Webo");
  webObject.transform().setPosition({1000.f, 0.f, 0.f});
  auto& webShooter = webObject.AddComponent<deckguard::WebShooter>();
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Wasper, 2, 0.f, true)})});
  s.readyToSpawn = true;
  world.frames(2);
  ASSERT_EQ(world.live(), 2u);
  EXPECT_EQ(webShooter.flyingMonsters.size(), 2u) << "the spawner hands its flyers to the web shooter";
  for (std::size_t i = 0; i < 2; ++i) {
    MonsterController& m = *world.battle().monsters[i];
    EXPECT_FALSE(m.mayMove());
    // Flyers count up by one from 0 where walkers go up by ten per lane, so two flyers get 0 and 1
    // and the counter is left at 2.
    EXPECT_EQ(m.sortingOrder(), static_cast<int>(i)) << "flyers take the shared order counter";
    auto* follower = m.gameObject().GetComponent<platform::PathFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->isFollowing());
  }
  EXPECT_EQ(s.layerCount, 2);
}

TEST(Spawner, CountsMonstersInAllAndPerKind) {
  BattleWorld world;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 3, 0.f), entry(Types::Snail, 2, 0.f)}),
                               wave(0.f, {entry(Types::Crocodile, 4, 0.f)})});
  // The total covers all waves, 3 + 2 + 4 = 9, and is ready as soon as the spawner is made; the
  // counts per kind are read after two frames.
  EXPECT_EQ(s.numberOfAllMonsters, 9);
  world.frames(2);
  // Keys are the kind's enum number written as text. Crocodiles add up across waves, 3 + 4 = 7,
  // while the snails come from the first wave alone.
  EXPECT_EQ(s.allMonsterOfWave.at("2"), 7);
  EXPECT_EQ(s.allMonsterOfWave.at("3"), 2);
}

TEST(Spawner, ReturningPlayersGetTheLevelsWavesAndNewPlayersTheScreensOwn) {
  {
    BattleWorld world;
    // The key and the level must be set before makeSpawner, because the choice of waves is made
    // while the spawner is being set up. Each block has its own world so that one case does not
    // feed the next.
    platform::ProgressStore::SetString("NewUser", "No");
    Services::get().level.levelNumber = 3;
    Services::get().level.waves = {wave(0.f, {entry(Types::Snail, 5, 0.f)})};
    auto& s = world.makeSpawner({wave(0.f, {entry(Types::Tutorial, 2, 0.f)})});
    ASSERT_EQ(s.Waves.size(), 1u);
    EXPECT_EQ(s.Waves[0].monstersType[0].monsterType, Types::Snail);
  }
  {
    BattleWorld world;
    Services::get().level.levelNumber = 1;
    // Set to a value other than 0 so that the reset below is visible.
    Services::get().level.giftsAmount = 3;
    auto& s = world.makeSpawner({wave(0.f, {entry(Types::Tutorial, 2, 0.f)})});
    EXPECT_EQ(s.Waves[0].monstersType[0].monsterType, Types::Tutorial);
    EXPECT_EQ(Services::get().level.giftsAmount, 0) << "no gift boxes in the tutorial battle";
  }
  {
    BattleWorld world;
    Services::get().level.levelNumber = 2;
    // Nothing has written NewUser in this block: being on level 2 is enough for the spawner to
    // store "No" itself.
    world.makeSpawner({});
    EXPECT_EQ(platform::ProgressStore::GetString("NewUser"), "No") << "a battle above level 1 is a returning player's";
  }
}

TEST(Spawner, ARevivePlaysTheLastWaveAgainAndVictoryWaitsForIt) {
  BattleWorld world;
  Events events;
  auto& s =
      world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Snail, 2, 0.5f)})});
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  // The snails are 0.5 s apart, so after 0.2 s one is out and the other still pending. The revive
  // therefore lands in the middle of an entry.
  world.step(0.2);
  ASSERT_EQ(s.nextWave, 1);
  ASSERT_EQ(world.created(Types::Snail), 1);

  s.ClearCurrentWave();  // the ship fell during the last wave, a potion revived it
  world.frames(2);
  EXPECT_EQ(s.nextWave, 1);
  // The replay announces its wave again, hence the second 2, although nextWave has not moved.
  EXPECT_EQ(events.waveStarts(), (std::vector<int>{1, 2, 2}));
  world.step(2.0);
  // One snail from before the revive plus two from the replay make 3. A fourth would mean that the
  // interrupted entry had gone on spawning next to the new one.
  EXPECT_EQ(world.created(Types::Snail), 3) << "the replay is the whole wave, and only the replay";
  EXPECT_EQ(world.live(), 2u);
  EXPECT_FALSE(s.victoryShown);
  // Longer than the 4 s victory delay, so a countdown left over from the cleared wave would show
  // itself here.
  world.step(6.0);
  EXPECT_FALSE(s.victoryShown) << "no victory while the replayed wave lives";

  world.killAll();
  const double took = world.stepUntil([&] { return s.victoryShown; });
  EXPECT_NEAR(took, 4.0, 0.05);
}

TEST(Spawner, ARevivePlaysTheFirstWaveAgain) {
  BattleWorld world;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 2, 0.f)}), wave(0.f, {entry(Types::Snail, 1, 0.f)})});
  s.readyToSpawn = true;
  world.frames(2);
  // Called with index 0 running: the replay must not step back below the first wave. Both
  // crocodiles had come out, so two more make 4 created, with only the replayed two alive.
  s.ClearCurrentWave();
  world.frames(2);
  EXPECT_EQ(s.nextWave, 0);
  EXPECT_EQ(world.created(Types::Crocodile), 4);
  EXPECT_EQ(world.live(), 2u);
}

TEST(Spawner, VictoryComesFourSecondsAfterTheLastDeathAndNotWhileAGiftFlies) {
  BattleWorld world;
  bool giftFlying = true;
  Services::get().level.levelNumber = 1;  // released here, not held back by the objectives
  fakes::Gifts gifts(world.battle());
  // The lambda reads giftFlying by reference, so the test can land the gift later simply by
  // changing the variable.
  gifts.inFlight = [&] { return giftFlying; };
  world.engine.scene().createObject("Panels").AddComponent<BattlePanels>();
  auto& player = world.engine.scene().createObject("Player").AddComponent<deckguard::PlayerController>();
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)})});
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  // Already more than 4 s after the last death. The gift holds back the whole ending, the game
  // over flag and the celebration included, and not just the panel.
  world.step(6.0);
  EXPECT_FALSE(s.victoryShown);
  EXPECT_FALSE(world.battle().gameOver);
  EXPECT_FALSE(player.celebrating) << "no celebration while a gift flies";

  giftFlying = false;
  // The ending begins within these frames: firing stops and the player celebrates at once, while
  // the panel waits out its own delay.
  world.frames(2);
  EXPECT_TRUE(world.battle().anyPanel);
  EXPECT_TRUE(world.battle().gameOver);
  EXPECT_FALSE(world.battle().firingAllowed);
  EXPECT_TRUE(player.celebrating) << "the player celebrates";
  // With the two frames above this makes about 3.93 s, just under the 4 s delay. The next step
  // brings it to about 4.08 s.
  world.step(3.9);
  EXPECT_FALSE(s.victoryShown);
  world.step(0.15);
  EXPECT_TRUE(s.victoryShown);
  EXPECT_EQ(platform::Time::timeScale, 0.f) << "the victory panel stops the game clock";
  // timeScale is static and outlives this world, so a 0 left behind would freeze the clock for the
  // tests that run after this one.
  platform::Time::timeScale = 1.f;
}

// The bar shows the waves cleared plus the share of the current wave's monsters gone: it
// starts empty, moves with each kill, and is full only once the last wave is cleared.
TEST(Spawner, TheBarShowsTheProgressThroughTheCurrentWave) {
  BattleWorld world;
  const auto twoCrocodiles = [] { return wave(0.f, {entry(Types::Crocodile, 2, 0.1f)}); };
  auto& s = world.makeSpawner({twoCrocodiles(), twoCrocodiles(), twoCrocodiles()});
  // The ASSERT inside the lambda returns from the lambda only, not from the test. The two frames
  // afterwards let the spawner notice the death and start the next wave if the field is empty.
  const auto killOne = [&] {
    ASSERT_FALSE(world.battle().monsters.empty());
    world.battle().monsters.front()->DestroyMonster();
    world.frames(2);
  };
  // Before the first wave, and while its monsters are all alive, nothing is done yet.
  world.step(1.0);
  EXPECT_FLOAT_EQ(s.waveBarTarget(), 0.f);
  s.readyToSpawn = true;
  world.step(1.0);
  ASSERT_EQ(world.live(), 2u);
  // Spawning alone must not move the bar: monsters count only once they are gone.
  EXPECT_FLOAT_EQ(s.waveBarTarget(), 0.f);
  EXPECT_FLOAT_EQ(s.waveBar->value(), 0.f);

  struct Step {
    int wave;      // 0-based, the wave running after the step
    float target;  // where the bar heads
  };
  // Each kill is half a wave: one sixth of the bar.
  const Step steps[] = {{0, 1.f / 6.f}, {1, 2.f / 6.f}, {1, 3.f / 6.f}, {2, 4.f / 6.f}, {2, 5.f / 6.f}};
  for (const Step& step : steps) {
    killOne();
    world.step(1.0);  // the next wave's monsters come out
    EXPECT_EQ(s.nextWave, step.wave);
    EXPECT_NEAR(s.waveBarTarget(), step.target, 1e-5f) << "after the kill leading to " << step.target;
    // One sixth at 0.3 a second takes about 0.56 s, so the bar has come to rest well before it is
    // read.
    world.step(2.0);  // the bar glides there at 0.3 a second
    EXPECT_NEAR(s.waveBar->value(), step.target, 1e-4f);
  }
  // Five of six kills put the bar at about 0.83.
  EXPECT_LT(s.waveBar->value(), 0.9f) << "the last wave is running: the bar is not full";
  // The last kill has no next wave to start; it begins the victory and sends the target to exactly
  // 1.
  killOne();
  EXPECT_TRUE(s.victoryBegun());
  EXPECT_FLOAT_EQ(s.waveBarTarget(), 1.f);
}

// A revive replays the wave: the bar goes back to where the wave began.
TEST(Spawner, TheBarGoesBackWhenTheWaveIsReplayed) {
  BattleWorld world;
  auto& s =
      world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Crocodile, 2, 0.1f)})});
  s.readyToSpawn = true;
  world.step(1.0);
  world.killAll();
  world.step(1.0);
  // The second wave has two crocodiles 0.1 s apart and both are out by now. Killing one gives (1 +
  // 1/2) / 2 = 0.75.
  world.battle().monsters.front()->DestroyMonster();
  world.step(3.0);
  EXPECT_NEAR(s.waveBar->value(), 0.75f, 1e-4f);
  s.ClearCurrentWave();
  world.step(1.0);
  EXPECT_EQ(s.nextWave, 1);
  // The kill made before the revive no longer counts, so the target is (1 + 0) / 2. The bar glides
  // back down at its normal pace: 0.25 at 0.3 a second takes about 0.83 s.
  EXPECT_NEAR(s.waveBarTarget(), 0.5f, 1e-5f);
  world.step(1.0);
  EXPECT_NEAR(s.waveBar->value(), 0.5f, 1e-4f);
}

TEST(Spawner, TheBarWaitsForTheBattleToBeReleased) {
  BattleWorld world;
  bool started = false;
  fakes::Tutorial tutorial(world.battle());
  // Read by reference, so setting started later releases the battle without building anything
  // anew.
  tutorial.started = [&] { return started; };
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)})});
  s.readyToSpawn = true;
  world.step(1.0);
  world.killAll();  // the only wave is cleared: the bar heads for full
  world.step(1.0);
  // Compared exactly: the bar must not have moved at all, although its target has been full for a
  // second.
  EXPECT_EQ(s.waveBar->value(), 0.f);
  started = true;
  world.step(1.0);
  // One second at 0.3 a second gives about 0.3. The looser bound leaves room for the frame in
  // which the release is noticed.
  EXPECT_GT(s.waveBar->value(), 0.25f);
}

TEST(Spawner, GiftBoxesComeWithNewWaves) {
  struct Box {
    bool tutorial;
    bool last;
  };
  BattleWorld world;
  std::vector<Box> boxes;
  Services::get().level.levelNumber = 1;
  auto& s =
      world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 1, 0.f)}), wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                         wave(0.f, {entry(Types::Crocodile, 1, 0.f)})});
  Services::get().level.giftsAmount = 1;  // the tutorial battle set it to 0; give it one box
  fakes::Gifts gifts(world.battle());
  // Both arguments are recorded, because a box is judged by its kind as well as by its timing.
  gifts.giftBox = [&](bool tutorial, bool last) { boxes.push_back({tutorial, last}); };
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  world.frames(2);
  // The first wave brought no box; this one comes as the second wave starts.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0].tutorial);
  EXPECT_FALSE(boxes[0].last);
  EXPECT_TRUE(s.ifAlreadyBox);

  world.killAll();
  world.frames(2);
  // Wave index 2 of level 1 with the dynamite tutorial pending: a tutorial box, pending or not.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].tutorial);
  EXPECT_FALSE(s.lastWaveGift);
}

TEST(Spawner, TheLastWavesBoxIsMarked) {
  BattleWorld world;
  std::vector<bool> lastFlags;
  platform::ProgressStore::SetString("NewUser", "No");
  Services::get().level.levelNumber = 4;
  Services::get().level.giftsAmount = 2;
  Services::get().level.waves = {wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                                 wave(0.f, {entry(Types::Crocodile, 1, 0.f)})};
  // The waves passed in are empty, so what runs here are the two set on the level above.
  auto& s = world.makeSpawner({});
  fakes::Gifts gifts(world.battle());
  gifts.giftBox = [&](bool, bool last) { lastFlags.push_back(last); };
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  world.frames(2);
  // The second of two waves is also the last, so its box carries the mark. A single entry also
  // shows that the first wave brought none, even with two gifts allowed.
  EXPECT_EQ(lastFlags, (std::vector<bool>{true}));
  EXPECT_TRUE(s.lastWaveGift);
}

// "BoostTutorial" is written at level 2's second wave by the spawner's own rule: with the
// tutorial on the screen or not yet built, and only when the player has a boost to use.
TEST(Spawner, TheBoostTutorialIsRecordedOnceAtLevelTwosSecondWave) {
  struct Case {
    bool tutorialBuilt;
    int boosts;
    int shownExpected;
    int keyExpected;
  };
  // The second case is the telling one: nothing can be shown without a tutorial, yet the key must
  // still be written. With no boosts neither happens, whether or not the tutorial exists.
  for (const Case c : {Case{true, 3, 1, 1}, Case{false, 3, 0, 1}, Case{true, 0, 0, 0}, Case{false, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "tutorial built " << c.tutorialBuilt << ", boosts " << c.boosts);
    // A new world for each case: the third expects the key to be 0 after the first two have
    // written 1.
    BattleWorld world;
    int shown = 0;
    platform::ProgressStore::SetString("NewUser", "No");
    platform::ProgressStore::SetInt("TotalBoost", c.boosts);
    Services::get().level.levelNumber = 2;
    Services::get().level.waves = {wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                                   wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                                   wave(0.f, {entry(Types::Crocodile, 1, 0.f)})};
    auto& s = world.makeSpawner({});
    // Declared after the world, so it is destroyed first and its reference to the battle stays
    // valid throughout.
    std::optional<fakes::Tutorial> tutorial;
    if (c.tutorialBuilt) {
      tutorial.emplace(world.battle());
      tutorial->boostTutorial = [&] { ++shown; };
    }
    s.readyToSpawn = true;
    // The first pass leads into the second wave and the second pass into the third. A count of 1
    // at the end therefore shows that the tutorial is not repeated on the later wave.
    for (int i = 0; i < 2; ++i) {
      world.frames(2);
      world.killAll();
      world.frames(2);
    }
    EXPECT_EQ(shown, c.shownExpected);
    EXPECT_EQ(platform::ProgressStore::GetInt("BoostTutorial"), c.keyExpected);
  }
}

// Counts summed from content stop at the top of the range instead of wrapping negative.
TEST(Spawner, MonsterCountsFromContentStopAtTheTopOfTheRange) {
  BattleWorld world;
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, kTop, 1.f), entry(Types::Crocodile, kTop, 1.f)}),
                               wave(0.f, {entry(Types::Snail, kTop, 1.f)})});
  // readyToSpawn is left unset, so the huge counts are only added up and no monster is made.
  world.frames(1);
  // The true sum is three times the top of the range. Each addition has to be limited, since one
  // overflow on the way would already spoil the result.
  EXPECT_EQ(s.numberOfAllMonsters, kTop);
  // Two entries of the same kind reach the limit by addition, while the snails reach it with a
  // single entry.
  EXPECT_EQ(s.allMonsterOfWave.at(std::to_string(static_cast<int>(Types::Crocodile))), kTop);
  EXPECT_EQ(s.allMonsterOfWave.at(std::to_string(static_cast<int>(Types::Snail))), kTop);
}

TEST(Spawner, RestartTakesTheLevelsWavesAgain) {
  BattleWorld world;
  platform::ProgressStore::SetString("NewUser", "No");
  Services::get().level.waves = {wave(0.f, {entry(Types::Crocodile, 1, 0.f)}),
                                 wave(0.f, {entry(Types::Snail, 1, 0.f)})};
  auto& s = world.makeSpawner({});
  s.readyToSpawn = true;
  world.frames(2);
  world.killAll();
  world.frames(2);
  // Emptied by hand so that the two waves found after the restart can only have been taken from
  // the level again.
  s.Waves.clear();
  s.RestartLevel();
  EXPECT_EQ(s.nextWave, 0);
  EXPECT_FALSE(s.waveActivate);
  EXPECT_TRUE(world.battle().monsters.empty());
  EXPECT_EQ(s.Waves.size(), 2u);
}

TEST(Spawner, ASplitTwinWalksBackThenGoesOnAtItsOwnSpeed) {
  BattleWorld world;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::SpiderTwins, 1, 0.f)})});
  s.readyToSpawn = true;
  world.frames(2);
  ASSERT_EQ(world.live(), 1u);
  // The reference is to the monster itself and not to its slot in the list, so it stays good when
  // the split adds a second monster.
  MonsterController& parent = *world.battle().monsters[0];
  // At its end point, where it attacks, and burning.
  const platform::Vec3 start = parent.transform().position();
  parent.transform().setPosition({parent.endPoint()->transform().position().x, start.y, 0.f});
  world.frames(1);
  ASSERT_TRUE(parent.isAttacking());
  parent.MonsterOnFire(false, false);
  ASSERT_TRUE(parent.isBurning());
  // Speed and health get values of their own, so the copy's 1.6 and 40 can only have come from the
  // parent.
  parent.setSpeed(1.6f);
  parent.setHealth(40.f);
  // Taken before the split, so the copy's order is compared with what the parent had at that
  // moment.
  const int parentOrder = parent.sortingOrder();
  const platform::Vec3 at = parent.transform().position();

  s.SpiderTwinning(parent.gameObject(), parent.endPoint() ? &parent.endPoint()->transform() : nullptr, parent);
  ASSERT_EQ(world.live(), 2u);
  MonsterController& copy = *world.battle().monsters[1];
  EXPECT_TRUE(copy.hasSplit());
  // The copy appears 0.3 to the side at the same height, and one figure's worth of orders (10)
  // above its parent, so the two do not interleave while they overlap.
  EXPECT_FLOAT_EQ(copy.transform().position().x, at.x + 0.3f);
  EXPECT_FLOAT_EQ(copy.transform().position().y, at.y);
  EXPECT_EQ(copy.sortingLayerName(), parent.sortingLayerName());
  EXPECT_EQ(copy.sortingOrder(), parentOrder + 10);
  EXPECT_EQ(copy.endPoint(), parent.endPoint());
  EXPECT_FLOAT_EQ(copy.health(), 40.f);
  EXPECT_TRUE(copy.isAttacking());
  EXPECT_FALSE(copy.isBurning()) << "a burning copy is put out";
  // For the walk back the copy gets a fixed speed of -1.4, whatever the parent's speed; its own
  // 1.6 is kept for later.
  EXPECT_FLOAT_EQ(copy.speed(), -1.4f);
  world.step(0.7);
  EXPECT_FLOAT_EQ(copy.speed(), -1.4f);
  // The walk back ends between 0.7 s and 0.8 s after the split, so the two steps enclose the
  // change.
  world.step(0.1);
  EXPECT_FLOAT_EQ(copy.speed(), 1.6f);
}

TEST(Spawner, ATwinSplitDuringTheSkullsPushBackStillWalksTowardTheShip) {
  BattleWorld world;
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::SpiderTwins, 1, 0.f)})});
  s.readyToSpawn = true;
  world.frames(2);
  ASSERT_EQ(world.live(), 1u);
  MonsterController& parent = *world.battle().monsters[0];
  // The parent has to survive the skull's hit, as its speed is read again at the very end.
  parent.setHealth(500.f);
  parent.SkullAttack();
  ASSERT_TRUE(parent.skullRecoiling());
  // This is the point of the case: the parent's current speed is negative, so a copy that simply
  // took it over would go on walking backwards once its own walk back was done.
  ASSERT_LT(parent.speed(), 0.f);

  s.SpiderTwinning(parent.gameObject(), parent.endPoint() ? &parent.endPoint()->transform() : nullptr, parent);
  ASSERT_EQ(world.live(), 2u);
  MonsterController& copy = *world.battle().monsters[1];
  world.step(0.8);
  // After the 0.8 s the copy goes on at its walking speed, not at the speed the parent had when it
  // split.
  EXPECT_FLOAT_EQ(copy.speed(), copy.walkingSpeed());
  EXPECT_GT(copy.speed(), 0.f) << "the copy walks toward the ship, not off the field";
  world.step(3.0);
  EXPECT_GT(parent.speed(), 0.f) << "the parent's own push-back ends";
}

TEST(Spawner, RandomPointsSpreadOverEveryFreePointButTheContainer) {
  // Seeded before the world is built, so every draw in the test is repeatable and the spread check
  // cannot fail by chance from run to run.
  platform::Random::seed(7);
  BattleWorld world;
  std::array<int, 11> used{};
  Events events;
  // Forty monsters at 0.3 s apart need about 11.7 s, which fits in the 14 s step. With points held
  // for 2 s, about seven of the ten are taken at a time, so some stay free.
  auto& s = world.makeSpawner({wave(0.f, {entry(Types::Crocodile, 40, 0.3f)})});
  s.readyToSpawn = true;
  world.step(14.0);
  for (const auto& e : events.list) {
    if (e.kind == "spawn") ++used[e.fields["startPoint"].get<std::size_t>()];
  }
  // Index 0 is the container that holds the points and not a place to start from, so the random
  // draw has to begin at 1.
  EXPECT_EQ(used[0], 0);
  for (std::size_t i = 1; i < used.size(); ++i) EXPECT_GT(used[i], 0) << "point " << i;
}
