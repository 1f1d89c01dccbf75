// SPDX-License-Identifier: MIT
// Set-up, death and removal, sounds, the new-monster check, the boss dialogue and the
// tutorial hooks.
#include <gtest/gtest.h>

#include <optional>

#include "MonsterWorld.h"
#include "context/FakeParts.h"
#include "defences/WebShooter.h"

using namespace monstertest;
namespace keys = deckguard::keys;

// Coins, score, coin text, ripple and sound come within the killing call itself. The object stays
// on the field until its death animation ends, somewhere between 0.3 and 0.8 s later.
TEST(MonsterDeath, DeathPaysTheCoinsShowsTheRisingCoinTextAndTheDeathEventRemovesTheMonster) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.monsterValue = 5;
  m.deathSfx_clip = {world.deathClip};
  // A handle, because the monster is destroyed during the test and m must not be touched after
  // that.
  platform::Ref<GameObject> object(m.gameObject());
  m.DamageMonster(200, -1);
  EXPECT_TRUE(m.isDead());
  EXPECT_FALSE(m.isAttacking());
  EXPECT_FALSE(m.mayMove());
  EXPECT_EQ(world.coins->currentCoins, 5);
  EXPECT_EQ(world.coins->killScore, 5);
  EXPECT_TRUE(m.coinScoreText->activeSelf());
  EXPECT_TRUE(m.deathRipple->activeSelf());
  EXPECT_EQ(world.audio().count("test_death", "GameEffects"), 1);
  world.step(0.3);
  EXPECT_GT(m.coinScoreText->transform().localPosition().y, 1.5f);
  EXPECT_TRUE(world.anim(m).IsInState("Death"));
  world.step(0.5);
  EXPECT_FALSE(object);  // its death animation ended with DeathEvent
  EXPECT_TRUE(world.battle().monsters.empty());
}

TEST(MonsterDeath, ACoinTextHidesWhenItHasRisenToItsTop) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  // With no death clips to choose from, MonsterDeath must still run through and start the coin
  // text.
  m.deathSfx_clip.clear();
  m.MonsterDeath();
  ASSERT_TRUE(m.coinTextRising());
  // Normally the monster is removed within 0.8 s, taking the text along before its end could be
  // seen.
  world.anim(m).speed = 0.f;  // its death stands still, keeping it on the field
  world.step(0.8);
  EXPECT_FALSE(m.coinScoreText->activeSelf());
  EXPECT_FALSE(m.coinTextRising());
}

// Death has to set the animator's speed back to 1: a picture that stands still never reaches the
// event that removes the monster.
TEST(MonsterDeath, AFrozenMonsterStillPlaysItsDeath) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.FreezeMe();
  m.DamageMonster(200, -1);
  EXPECT_EQ(world.anim(m).speed, 1.f);
  world.frames(2);
  EXPECT_TRUE(world.anim(m).IsInState("Death"));
}

// A chance of 99 drops a coin at each of the 20 deaths and 0 at none, so the result doesn't depend
// on the random draws and no seed is set.
TEST(MonsterDeath, AGiftCoinDropsByItsChance) {
  for (const auto& [chance, expected] : {std::pair{99, 20}, std::pair{0, 0}}) {
    MonsterWorld world;
    int drops = 0;
    fakes::Gifts gifts(world.battle());
    // The copy c is needed because a lambda can't capture a structured binding by name before
    // C++20.
    gifts.chance = [c = chance] { return c; };
    gifts.dropCoin = [&](Vec3) { ++drops; };
    for (int i = 0; i < 20; ++i) world.spawnReady(Types::Crocodile).DamageMonster(500, -1);
    EXPECT_EQ(drops, expected) << "chance " << chance;
  }
}

// A flying monster is listed in two places. Removal has to clear both, or the web shooter would
// keep aiming at an object that is gone.
TEST(MonsterDeath, AFlyingMonsterLeavesTheWebShootersListToo) {
  MonsterWorld world;
  auto& webo = world.engine.scene().createObject("Webo").AddComponent<deckguard::WebShooter>();
  auto& wasp = world.spawnReady(Types::Wasper, {2.f, 3.f, 0.f});
  webo.addFlyingMonster(wasp.gameObject());
  wasp.DestroyMonster();
  EXPECT_TRUE(webo.flyingMonsters.empty());
  EXPECT_TRUE(world.battle().monsters.empty());
}

// Set-up adds the spawner's 200 to each picture's own order: 10 becomes 210 and 30 becomes 230.
// The eye therefore stays in front of the body, and monsters with different numbers don't mix.
TEST(MonsterSetUp, LayersEveryPictureRaisingOrdersByTheSpawnersNumber) {
  MonsterWorld world;
  auto& m = world.spawn(Types::Crocodile);
  auto* body = m.monsterSprite->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
  auto* eye =
      m.monsterSprite->transform().GetChild(0).GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
  // These orders and the layer must be set before the first frame, since that is when set-up
  // raises them.
  body->setSortingOrder(10);
  eye->setSortingOrder(30);
  m.setSortingLayer("MonsterLayer3", 200);
  world.frames(1);
  EXPECT_EQ(body->sortingLayerName(), "MonsterLayer3");
  EXPECT_EQ(body->sortingOrder(), 210);
  EXPECT_EQ(eye->sortingLayerName(), "MonsterLayer3");
  EXPECT_EQ(eye->sortingOrder(), 230);
  auto* bones = m.monsterSkeleton->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
  // The skeleton is raised as well, though it is hidden at this time, so it is in the right layer
  // order when a shock shows it.
  EXPECT_EQ(bones->sortingOrder(), 200);
}

// The first scorpion boss shows panel 8 and leaves 2 in the store, which keeps the second one from
// showing it. The tutorial kind neither shows a panel nor writes a key.
TEST(MonsterSetUp, TheNewMonsterPanelComesOncePerKindAndNeverForKindOne) {
  MonsterWorld world;
  std::vector<int> shown;
  fakes::Introductions intro(world.battle());
  intro.showNewMonster = [&](int id, bool dialogue) {
    EXPECT_TRUE(dialogue);
    shown.push_back(id);
  };
  world.spawnReady(Types::BossScorpian);
  world.spawnReady(Types::BossScorpian);
  world.spawnReady(Types::Tutorial);
  EXPECT_EQ(shown, std::vector<int>{8});
  EXPECT_EQ(ProgressStore::GetInt(keys::isNewMonster("08")), 2);
  EXPECT_FALSE(ProgressStore::HasKey(keys::isNewMonster("01")));
}

// With 16 % left nothing is asked, with 14 % the dialogue comes. The second boss falls to 5 % but
// stays silent, because shownOnce holds for the battle and not for each boss.
TEST(MonsterSetUp, ABossBelowItsThresholdAsksForTheLosingDialogueOnce) {
  MonsterWorld world;
  std::vector<int> asked;
  bool shownOnce = false;
  fakes::Introductions intro(world.battle());
  intro.shownOnce = [&] { return shownOnce; };
  intro.bossLosing = [&](int id) {
    asked.push_back(id);
    shownOnce = true;
  };
  auto& boss = world.spawnReady(Types::BossMushTree);
  boss.DamageMonster(84, -1);
  world.frames(2);
  EXPECT_TRUE(asked.empty());
  boss.DamageMonster(2, -1);  // 14 % left
  world.frames(2);
  EXPECT_EQ(asked, std::vector<int>{13});
  auto& second = world.spawnReady(Types::BossScorpian);
  second.DamageMonster(95, -1);
  world.frames(2);
  EXPECT_EQ(asked.size(), 1u);
}

// This sound goes through the shared effects source and plays once, unlike the walk of moving
// monsters, which loops on their own source.
TEST(MonsterSetUp, StandingSpidersPlayTheirWalkSoundOnceWhenTheyAppear) {
  MonsterWorld world;
  world.spawnReady(Types::SpiderWeber, {2.f, 2.f, 0.f});
  EXPECT_EQ(world.audio().count("test_walk", "GameEffects"), 1);
}

TEST(MonsterSound, TheWalkSoundLoopsOnTheMonstersOwnSourceWhileItWalks) {
  MonsterWorld world;
  world.spawnReady(Types::Crocodile);
  world.step(1.2);
  EXPECT_EQ(world.audio().count("test_walk", "Crocodile"), 3);  // a 0.5 s clip, started again when it ends
}

TEST(MonsterSound, WithTheSoundSwitchOffTheWalkSoundNeverStarts) {
  MonsterWorld world;
  ProgressStore::SetBool(keys::Sound, false);
  auto& m = world.spawnReady(Types::Crocodile);
  world.step(1.0);
  EXPECT_EQ(world.audio().count("test_walk"), 0);
  EXPECT_TRUE(m.audioSource()->mute());
}

// The switch is read again while the clip plays, so a single frame is enough to stop it.
TEST(MonsterSound, SwitchingTheSoundOffStopsAPlayingWalkSound) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  world.frames(2);
  ASSERT_TRUE(m.audioSource()->isPlaying());
  ProgressStore::SetBool(keys::Sound, false);
  world.frames(1);
  EXPECT_FALSE(m.audioSource()->isPlaying());
}

// In 1 s the 0.5 s clip would have ended and started anew; a count still at 1 shows that the
// source is held and goes on later.
TEST(MonsterSound, AMonstersSoundsPauseWithTheBattleMusic) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  world.frames(2);
  deckguard::Services::sound()->isPause = true;
  world.step(1.0);
  EXPECT_FALSE(m.audioSource()->isPlaying());
  EXPECT_EQ(world.audio().count("test_walk"), 1);  // held, not started again
  deckguard::Services::sound()->isPause = false;
  world.frames(1);
  EXPECT_TRUE(m.audioSource()->isPlaying());
}

TEST(MonsterSound, WalkingInterruptsTheBossTreesIdleSound) {
  MonsterWorld world;
  auto& tree = world.spawnReady(Types::BossMushTree, {3.f, 0.f, 0.f});
  // Puts the tree's own source in the state it has while idling, so that the walk has a clip to
  // replace.
  tree.audioSource()->setClip(world.idleClip);
  tree.audioSource()->Play();
  world.frames(1);
  EXPECT_EQ(tree.audioSource()->clip(), world.walkClip);
}

// The walk stops and the source falls silent. Set-up resets the flag, so the monster must be
// spawned before the flag is set, or the test would run in a level that hasn't ended.
TEST(MonsterLevelEnd, AtTheLevelsEndMonstersFallSilentAndStopActing) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  world.frames(2);
  world.battle().levelEnded = true;
  const float x = m.transform().position().x;
  world.step(1.0);
  EXPECT_EQ(m.transform().position().x, x);
  EXPECT_FALSE(m.audioSource()->isPlaying());
  world.spawnReady(Types::Crocodile);  // a new monster's set-up clears it
  EXPECT_FALSE(world.battle().levelEnded);
}

namespace {
// The battle's tutorial (when `withManager`) and explosive slots, answering from the fields.
struct TutorialProbe {
  // The lambdas hold this, so a probe must stay where it was built and not be copied or moved.
  // Changing a field in a test changes the answer the monsters get from then on.
  TutorialProbe(MonsterWorld& world, bool withManager) : explosives(world.battle()) {
    if (withManager) {
      tutorial.emplace(world.battle());
      tutorial->boxCollectShown = [this] { return box; };
      tutorial->secondShown = [this] { return second; };
      tutorial->thirdShown = [this] { return third; };
      tutorial->startDynamite = [this] { ++dynamiteSteps; };
    }
    explosives.dynamite = [this] { return dynamites; };
  }
  // Declared before the two fakes, so these are destroyed first and the fields outlive the lambdas
  // that read them.
  bool box = false, second = false, third = false;
  int dynamiteSteps = 0, dynamites = 1;
  std::optional<fakes::Tutorial> tutorial;
  fakes::Explosives explosives;
};
}  // namespace

// The near monster crosses the line at about 5, freezes there and starts the tutorial, once even
// though it waits on for many frames. The far one hasn't reached the line and keeps walking.
TEST(MonsterTutorial, BeforeTheDynamiteTutorialMonstersWaitAtTheLineAndTheFirstStartsIt) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::DynamiteTutorial, 0);
  ProgressStore::SetInt(keys::TuT, 0);
  TutorialProbe probe(world, true);
  auto& near = world.spawnReady(Types::Crocodile, {5.2f, 0.f, 0.f});
  auto& far = world.spawnReady(Types::Crocodile, {8.f, 0.f, 0.f});
  world.step(1.0);
  EXPECT_TRUE(near.isFrozen());
  EXPECT_TRUE(near.dynamiteTutorialStarted());
  EXPECT_EQ(probe.dynamiteSteps, 1);
  EXPECT_LE(near.transform().position().x, 5.f);
  EXPECT_FALSE(far.isFrozen());
  EXPECT_LT(far.transform().position().x, 8.f);
}

// Same start and same stored value as with a manager, but the monster walks on past 4.5, so the
// missing manager alone turns the waiting off.
TEST(MonsterTutorial, WithoutATutorialManagerNoMonsterWaitsForATutorial) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::DynamiteTutorial, 0);
  TutorialProbe probe(world, false);
  auto& m = world.spawnReady(Types::Crocodile, {5.2f, 0.f, 0.f});
  world.step(1.0);
  EXPECT_FALSE(m.isFrozen());
  EXPECT_LT(m.transform().position().x, 4.5f);
  EXPECT_EQ(probe.dynamiteSteps, 0);
}

// The snail starts at 4, already past the line, so one frame is enough to freeze it.
TEST(MonsterTutorial, ASnailLocksFireDuringTheFirstTutorialWhileThePlayerHasDynamite) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::TuT, 0);
  TutorialProbe probe(world, true);
  auto& snail = world.spawnReady(Types::Snail, {4.f, 0.f, 0.f});
  EXPECT_TRUE(world.battle().fireLocked) << "the snail locks the player's fire";
  world.frames(1);
  EXPECT_TRUE(snail.isFrozen());  // past the line: the dynamite tutorial begins
  EXPECT_EQ(probe.dynamiteSteps, 1);
  // The lock is cleared by hand; with no dynamite left, three more frames must not set it again.
  world.battle().fireLocked = false;
  probe.dynamites = 0;
  world.frames(3);
  EXPECT_FALSE(world.battle().fireLocked) << "no lock without dynamite";
}

// Far from the line at 8, and still exactly there after 0.5 s, so the hint stops it before its
// first step.
TEST(MonsterTutorial, TheBoxCollectHintHoldsEveryMonster) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::TuT, 0);
  TutorialProbe probe(world, true);
  probe.box = true;
  auto& m = world.spawnReady(Types::Crocodile, {8.f, 0.f, 0.f});
  world.step(0.5);
  EXPECT_TRUE(m.isFrozen());
  EXPECT_EQ(m.transform().position().x, 8.f);
}

// The panel is already up at set-up, so the monster is frozen when spawnReady returns. Once the
// panel is gone, an unfrozen monster must not freeze itself again.
TEST(MonsterTutorial, MonstersFreezeThemselvesWhileTheNewMonsterPanelIsUp) {
  MonsterWorld world;
  bool panel = true;
  fakes::Introductions intro(world.battle());
  intro.panelActive = [&] { return panel; };
  auto& m = world.spawnReady(Types::Crocodile);
  EXPECT_TRUE(m.isFrozen());
  panel = false;
  m.UnFreezeMe();
  world.step(0.5);
  EXPECT_FALSE(m.isFrozen());
}
