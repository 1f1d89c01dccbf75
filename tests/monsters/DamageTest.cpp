// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "MonsterWorld.h"
#include "foundation/Services.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SnailShellRules.h"
#include "monsters/SpiderDoctorRules.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/TreeBossRules.h"

using namespace monstertest;
namespace keys = deckguard::keys;

// The bar's x scale loses each hit as a share of full health: 25 of 100 leaves 0.75, and 100 more
// gives -0.25. Nothing stops it at zero, so an empty bar is hidden by switching its object off.
TEST(MonsterDamage, TheHealthBarShortensByEachLossAndHidesWhenEmpty) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.DamageMonster(25, -1);
  EXPECT_FLOAT_EQ(world.fill(m).transform().localScale().x, 0.75f);
  EXPECT_TRUE(m.healthBarAnimator()->GetBool("Damage"));
  m.DamageMonster(100, -1);  // the bar loses the whole hit, more than the health left
  EXPECT_FLOAT_EQ(world.fill(m).transform().localScale().x, -0.25f);
  EXPECT_FALSE(m.healthBar->activeSelf());
  m.DamageMonster(10, -1);  // a dead monster ignores damage
  EXPECT_EQ(m.health(), -25.f);
}

// The store adds up 30 + 12 = 42, while the crocodile's 20 in between leaves it untouched. No
// frame runs after the hits, so the sum must be written within DamageMonster itself.
TEST(MonsterDamage, EveryLossOfABossIsCarriedInTheStoreAtOnce) {
  MonsterWorld world;
  auto& boss = world.spawnReady(Types::BossScorpian);
  auto& other = world.spawnReady(Types::Crocodile);
  boss.DamageMonster(30, -1);
  other.DamageMonster(20, -1);
  boss.DamageMonster(12, -1);
  EXPECT_FLOAT_EQ(ProgressStore::GetFloat(keys::BossHealthDamage), 42.f);
  EXPECT_EQ(world.store.dirtyCount(), 0u);
}

// After a revive, set-up takes the stored damage off a boss: 1500 - 600 = 900. Full health stays
// 1500, so the bar starts at 900 / 1500 = 0.6. The crocodile shows that other kinds don't pay it.
TEST(MonsterDamage, ABossMadeAgainAfterAReviveKeepsItsWounds) {
  MonsterWorld world;
  deckguard::Services::get().reviveUsed = true;
  ProgressStore::SetFloat(keys::BossHealthDamage, 600.f);
  auto& boss = world.spawn(Types::BossScorpian);
  // Must come before the first frame, because set-up takes the full health from the value it
  // finds.
  boss.setHealth(1500.f);
  auto& croco = world.spawn(Types::Crocodile);
  world.frames(1);
  EXPECT_FLOAT_EQ(boss.health(), 900.f);
  EXPECT_FLOAT_EQ(boss.fullHealth(), 1500.f);
  EXPECT_FLOAT_EQ(world.fill(boss).transform().localScale().x, 0.6f);
  EXPECT_FLOAT_EQ(croco.health(), 100.f);
}

// The stored 1600 is more than the boss's 1500, yet set-up leaves it a little above zero, since it
// must still be able to die from a hit. A hit of 5 is enough to finish it, and that death counts
// as a normal kill.
TEST(MonsterDamage, ARevivedBossWithNoHealthLeftStartsWithItsBarHiddenAndStillDies) {
  MonsterWorld world;
  deckguard::Services::get().reviveUsed = true;
  ProgressStore::SetFloat(keys::BossHealthDamage, 1600.f);
  auto& boss = world.spawn(Types::BossScorpian);
  boss.setHealth(1500.f);
  world.frames(1);
  EXPECT_FALSE(boss.healthBar->activeSelf());
  EXPECT_GT(boss.health(), 0.f);
  boss.DamageMonster(5, -1);
  EXPECT_TRUE(boss.isDead());
  EXPECT_EQ(world.spawner->totalDeadMonsters, 1);
}

// The limits are 1600 / 1.6 = 1000 and 1600 / 3 = 533.3, and 500 is under both, so a single call
// passes through each phase in turn: both flags are set and the death sound plays twice. The tree
// itself is still alive, so it must not enter its Death state.
TEST(MonsterDamage, OneHitCanTakeTheBossTreeThroughBothPhases) {
  MonsterWorld world;
  auto& tree = world.spawn(Types::BossMushTree);
  tree.setHealth(1600.f);
  tree.attackPower = 40;
  // Both components are in place before the first frame and before the hit, so the phase change
  // finds the bubbles it has to begin.
  tree.gameObject().AddComponent<deckguard::TreeBossBubbles>();
  tree.gameObject().AddComponent<deckguard::TreeBossPhases>();
  world.frames(1);
  tree.DamageMonster(1100, -1);  // 1600 -> 500: below 1600 / 1.6 and below 1600 / 3
  EXPECT_EQ(tree.rulesAs<deckguard::TreeBossRules>()->phase(), 2);
  EXPECT_TRUE(world.anim(tree).GetBool("Death_First"));
  EXPECT_TRUE(world.anim(tree).GetBool("Death_Second"));
  EXPECT_FALSE(world.anim(tree).IsInState("Death"));
  const auto* bubbles = tree.gameObject().GetComponent<deckguard::TreeBossBubbles>();
  EXPECT_TRUE(bubbles->isBubbling()) << "the third phase begins the bubbles";
  EXPECT_EQ(bubbles->bubblePower(), 13);
  EXPECT_TRUE(tree.isAttacking());
  EXPECT_EQ(world.audio().count("test_death", "GameEffects"), 2);
}

// The opposite of a hit that leaves some health: 150 from 100 passes each kind's threshold but
// kills, so waking, phases and splitting are skipped. The snail's shell is the exception and comes
// off even on a killing hit.
TEST(MonsterDamage, AHitFromFullHealthToNothingKillsWithoutKindReactionsButTheShellStillComesOff) {
  MonsterWorld world;
  auto& mushroom = world.spawnReady(Types::MushroomSleepy);
  auto& tree = world.spawnReady(Types::BossMushTree);
  auto& twins = world.spawnReady(Types::SpiderTwins);
  auto& snail = world.spawnReady(Types::Snail);
  for (MonsterController* m : {&mushroom, &tree, &twins, &snail}) m->DamageMonster(150, -1);
  EXPECT_FALSE(mushroom.rulesAs<deckguard::SleepyMushroomRules>()->wokenByHit());
  EXPECT_EQ(mushroom.speed(), 1.f);
  EXPECT_EQ(tree.rulesAs<deckguard::TreeBossRules>()->phase(), 0);
  EXPECT_FALSE(twins.hasSplit());
  // Still the four that were spawned: a split would have added a copy to the battle's list.
  EXPECT_EQ(world.battle().monsters.size(), 4u);
  EXPECT_TRUE(snail.rulesAs<deckguard::SnailShellRules>()->outOfShell());
  for (MonsterController* m : {&mushroom, &tree, &twins, &snail}) EXPECT_TRUE(m->isDead());
}

// The limit is 100 / 3 = 33.3: with 40 left the mushroom sleeps on, with 30 it wakes and its speed
// drops from 1 to 0.5. The last hit finds it already awake and must not slow it again.
TEST(MonsterDamage, TheSleepyMushroomWakesOnceAtAThirdOfItsHealth) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::MushroomSleepy);
  m.DamageMonster(60, -1);
  EXPECT_FALSE(m.rulesAs<deckguard::SleepyMushroomRules>()->wokenByHit());
  m.DamageMonster(10, -1);  // 30 left
  EXPECT_TRUE(m.rulesAs<deckguard::SleepyMushroomRules>()->wokenByHit());
  EXPECT_FLOAT_EQ(m.speed(), 0.5f);
  m.DamageMonster(10, -1);
  EXPECT_FLOAT_EQ(m.speed(), 0.5f);
}

// The split comes below 150 / 1.8 = 83.3, so 90 left is not enough and 80 is. The copy takes over
// those 80 but measures them against 100, so its bar shows 0.8 and not 80 / 150 = 0.53.
TEST(MonsterDamage, ATwinSpiderSplitsOnceAndItsCopyCountsAHundredAsFullHealth) {
  MonsterWorld world;
  auto& parent = world.spawn(Types::SpiderTwins, {3.f, -1.f, 0.f});
  parent.setSpeed(0.8f);
  parent.setHealth(150.f);
  world.frames(1);
  parent.setSortingLayer("MonsterLayer2", parent.sortingOrder());
  parent.DamageMonster(60, -1);  // 90 > 150 / 1.8
  EXPECT_FALSE(parent.hasSplit());
  parent.DamageMonster(10, -1);  // 80
  ASSERT_TRUE(parent.hasSplit());
  // Has to stop the test on failure, since the next line indexes the second entry.
  ASSERT_EQ(world.battle().monsters.size(), 2u);
  MonsterController& copy = *world.battle().monsters[1];
  EXPECT_TRUE(world.anim(parent).GetBool("Split_A"));
  // The copy's bar shows the health it really has (80 of 100) from the frame it appears in.
  EXPECT_FLOAT_EQ(world.fill(copy).transform().localScale().x, 0.8f);
  EXPECT_TRUE(copy.healthBar->activeSelf());
  world.frames(1);
  EXPECT_FLOAT_EQ(world.fill(copy).transform().localScale().x, 0.8f);
  // The copy is born marked as split, which keeps it from splitting again at its own low health.
  EXPECT_TRUE(copy.hasSplit());
  EXPECT_EQ(copy.fullHealth(), 100.f);
  EXPECT_EQ(copy.health(), 80.f);
  EXPECT_NEAR(copy.transform().position().x, 3.3f, 0.1f);
  // Its walk back does not become its own speed.
  EXPECT_FLOAT_EQ(copy.startSpeed(), 0.8f);
  world.step(1.0);
  EXPECT_FLOAT_EQ(copy.speed(), 0.8f);
  // Down to 70, again under the limit; the list stays at two because the parent has already split.
  parent.DamageMonster(10, -1);
  EXPECT_EQ(world.battle().monsters.size(), 2u);
}

// Both monsters fall to shot 5, so they form one multi-kill worth 3 + 4 = 7.
TEST(MonsterDamage, AKillIsCountedOnceAndToldToTheMultiKillCounterWithItsShot) {
  MonsterWorld world;
  auto& a = world.spawnReady(Types::Crocodile);
  auto& b = world.spawnReady(Types::Crocodile);
  a.monsterValue = 3;
  b.monsterValue = 4;
  world.gameManager->bulletID = 5;
  a.DamageMonster(200, 5);
  // A repeated finish for a monster already dead. If it counted, the totals would be 3 kills and a
  // value of 10.
  a.MonsterFinished(5);
  b.DamageMonster(200, 5);
  EXPECT_EQ(world.spawner->totalDeadMonsters, 2);
  EXPECT_EQ(world.gameManager->multiKillCount, 2);
  EXPECT_EQ(world.gameManager->multiValue, 7);
  EXPECT_EQ(world.coins->currentCoins, 7);
  EXPECT_EQ(world.coins->killScore, 7);
}

// The shot number -1 is turned into 0 before it reaches the counter. The open run has id 0, so the
// kill joins it; that oldId stays 0 shows that neither -1 nor the current bulletID 9 was used.
TEST(MonsterDamage, AShotWithoutANumberCountsAsShotZero) {
  MonsterWorld world;
  auto& a = world.spawnReady(Types::Crocodile);
  world.gameManager->bulletID = 9;
  world.gameManager->oldId = 0;
  a.DamageMonster(200, -1);
  EXPECT_EQ(world.gameManager->multiKillCount, 1);  // added to the open run of id 0
  EXPECT_EQ(world.gameManager->oldId, 0);
}

// The two flags are the arguments of MonsterOnFire, and the key is the stored value that this
// combination must read its damage from.
struct FireRow {
  bool gasoline;
  bool flame;
  std::string key;
};

class FireKinds : public ::testing::TestWithParam<FireRow> {};

// Each row stores 3 under its own key alone, so reading another key would give a different damage
// per second. The whole burn costs 3 * 10 = 30.
TEST_P(FireKinds, IgnitionTakesItsDamageFromItsOwnKeyAndBurnsTenSeconds) {
  const FireRow row = GetParam();
  MonsterWorld world;
  ProgressStore::SetInt(row.key, 3);
  auto& m = world.spawnReady(Types::Crocodile, {5.f, 0.f, 0.f});
  m.setHealth(1000.f);
  m.MonsterOnFire(row.gasoline, row.flame);
  EXPECT_TRUE(m.isBurning());
  EXPECT_EQ(m.fireDamagePerSecond(), 3);
  EXPECT_FLOAT_EQ(m.fireSecondsLeft(), 10.f);
  EXPECT_TRUE(m.healthBarAnimator()->GetBool("Damage_Continous"));
  // The flame and the battle's fire flag are checked after a frame, whereas the burning state
  // above holds as soon as the call returns.
  world.frames(1);
  EXPECT_TRUE(m.fireFlameEffect->activeSelf());
  EXPECT_TRUE(world.battle().monstersOnFire);
  // Half a second more than the burn, leaving time for the flame to fade and switch itself off.
  world.step(10.5);
  EXPECT_FALSE(m.isBurning());
  // The burn is spread over many frames, so the sum may miss 30 by a fraction.
  EXPECT_NEAR(m.health(), 1000.f - 30.f, 0.2f);
  EXPECT_FALSE(m.healthBarAnimator()->GetBool("Damage_Continous"));
  EXPECT_FALSE(m.fireFlameEffect->activeSelf());  // faded out
  EXPECT_FALSE(world.battle().monstersOnFire);
}

// Gasoline reads explosive 4, flame reads weapon 5, and with neither flag the fire reads explosive
// 2.
INSTANTIATE_TEST_SUITE_P(Fires, FireKinds,
                         ::testing::Values(FireRow{true, false, keys::explosiveDamage(4)},
                                           FireRow{false, true, keys::weaponDamage(5)},
                                           FireRow{false, false, keys::explosiveDamage(2)}));

// Igniting a monster that already burns doesn't reset its ten seconds or read the key again: the 9
// stored meanwhile is ignored. The call simply runs the fire one step further.
TEST(MonsterFire, FireKeysReadOneWhenAbsentAndAnotherCallIsOneMoreStepNotARestart) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.MonsterOnFire(false, true);
  EXPECT_EQ(m.fireDamagePerSecond(), 1);
  world.step(2.0);
  // Both values are taken with no frame before the second call, so any drop found afterwards comes
  // from the call itself.
  const float left = m.fireSecondsLeft();
  const float health = m.health();
  ProgressStore::SetInt(keys::weaponDamage(5), 9);
  m.MonsterOnFire(false, true);
  EXPECT_EQ(m.fireDamagePerSecond(), 1);
  EXPECT_LT(m.fireSecondsLeft(), left);
  EXPECT_LT(m.health(), health);
}

// At 50 a second the crocodile's 100 health lasts about 2 s. A death by fire pays the monster's
// coins but skips both the spawner's count and the multi-kill counter.
TEST(MonsterFire, AFireKillIsNotCountedAsAKill) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::explosiveDamage(2), 50);
  auto& m = world.spawnReady(Types::Crocodile);
  const platform::Ref<MonsterController> burning(&m);
  // The handle is tested before isDead, because the monster may be gone. The 600 frames are just a
  // limit that keeps the loop from running forever if the fire doesn't kill.
  m.MonsterOnFire(false, false);
  // Step to the frame of the death: the dead monster leaves the field soon after.
  for (int frame = 0; frame < 600 && burning && !burning->isDead(); ++frame) world.frames(1);
  ASSERT_TRUE(burning) << "removed before it was seen dying";
  EXPECT_TRUE(burning->isDead());
  EXPECT_FALSE(burning->isBurning());
  EXPECT_EQ(world.spawner->totalDeadMonsters, 0);
  EXPECT_EQ(world.gameManager->multiKillCount, 0);
  EXPECT_EQ(world.coins->currentCoins, 2);  // its coins still come
}

// The switch is read by each fire as it steps, not just once. It therefore ends the fire already
// burning on a, and also the one lit on b while the switch is still on.
TEST(MonsterFire, TurningFiresOffPutsEveryFireOutAtItsNextStep) {
  MonsterWorld world;
  auto& a = world.spawnReady(Types::Crocodile);
  a.MonsterOnFire(false, false);
  a.FreezeMe();  // ice alone does not put a fire out
  world.step(1.0);
  EXPECT_TRUE(a.isBurning());
  world.battle().firesOut = true;
  world.frames(1);
  EXPECT_FALSE(a.isBurning());
  auto& b = world.spawnReady(Types::Crocodile);
  b.MonsterOnFire(false, false);
  world.frames(1);
  EXPECT_FALSE(b.isBurning());
}

// Tar speed is worked out from the speed at set-up: 80 % of 0.5 is 0.4. The snail's gain from
// losing its shell, 0.5 to 1.5, doesn't enter into it; 80 % of the current speed would be 1.2.
// Leaving the tar clears the state but doesn't bring the 1.5 back.
TEST(MonsterEffects, TarKeepsItsShareOfTheSpeedAtSetUpSoAShellOutIsLost) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::defenceDamage(5), 80);
  auto& snail = world.spawn(Types::Snail);
  // Set before the first frame, so that set-up takes 0.5 as the speed the tar share is based on.
  snail.setSpeed(0.5f);
  world.frames(1);
  snail.DamageMonster(60, -1);
  EXPECT_FLOAT_EQ(snail.speed(), 1.5f);
  snail.TarBarrelTriggerIn();
  EXPECT_FLOAT_EQ(snail.speed(), 0.4f);
  snail.TarBarrelTriggerOut();
  EXPECT_FLOAT_EQ(snail.speed(), 0.4f);
  EXPECT_FALSE(snail.isInTar());
}

// Saved effect values are clamped as they are read: tar keeps 0 to 100 % of the speed (never
// faster, never backward), and a skull's damage never heals.
TEST(MonsterEffects, SavedTarAndSkullValuesOutsideTheirRangeAreClamped) {
  struct Case {
    int tar, skull;
    float tarSpeed, healthAfterSkull;
  };
  // First row: 1000 % becomes 100 %, so the speed stays 1, and a skull worth -40 does nothing.
  // Second row: -30 % becomes 0, so the monster stands still, while 10 is in range and leaves 90.
  for (const Case c : {Case{1000, -40, 1.f, 100.f}, Case{-30, 10, 0.f, 90.f}}) {
    SCOPED_TRACE(testing::Message() << "tar " << c.tar << ", skull " << c.skull);
    MonsterWorld world;
    ProgressStore::SetInt(keys::defenceDamage(5), c.tar);
    ProgressStore::SetInt(keys::explosiveDamage(8), c.skull);
    auto& m = world.spawn(Types::Crocodile);
    m.setSpeed(1.f);
    world.frames(1);
    m.TarBarrelTriggerIn();
    EXPECT_FLOAT_EQ(m.speed(), c.tarSpeed);
    m.SkullAttack();
    EXPECT_FLOAT_EQ(m.health(), c.healthAfterSkull);
  }
}

// Two contacts cost 12 each, 100 - 24 = 76, although the second one comes after the recoil has
// begun. The end of the recoil sets the speed to the tar speed, 0.8, since the monster is in tar
// by then, and not back to its walking speed of 1.
TEST(MonsterEffects, EverySkullContactHurtsButOnlyOneRecoilRunsAndItEndsAtTheTarSpeed) {
  MonsterWorld world;
  ProgressStore::SetInt(keys::explosiveDamage(8), 12);
  auto& m = world.spawn(Types::Crocodile);
  m.setSpeed(1.f);
  world.frames(1);
  m.SkullAttack();
  EXPECT_EQ(m.speed(), -2.f);
  world.step(1.0);
  m.SkullAttack();
  EXPECT_EQ(m.health(), 76.f);
  m.TarBarrelTriggerIn();
  // Entering the tar changed the speed, so the recoil's -2 is put back to make its end visible.
  m.setSpeed(-2.f);  // still recoiling
  world.step(1.6);
  EXPECT_FALSE(m.skullRecoiling());
  EXPECT_FLOAT_EQ(m.speed(), 0.8f);
}

// Standing spiders are used because a walking monster could cross the line during the test. The
// 2.5 s ends midway between two charges, so the count of three, 3 * 5 = 15, doesn't hang on a
// single frame.
TEST(MonsterEffects, MustardGasCostsFivePerSecondPastTheLineOnly) {
  MonsterWorld world;
  auto& past = world.spawnReady(Types::SpiderWeber, {-1.f, 0.f, 0.f});
  auto& before = world.spawnReady(Types::SpiderWeber, {2.f, 0.f, 0.f});
  world.battle().mustardGas = true;
  world.step(2.5);
  EXPECT_EQ(past.health(), 85.f);  // at once, after 1 s and after 2 s
  EXPECT_EQ(before.health(), 100.f);
  world.battle().mustardGas = false;
  world.step(2.0);
  EXPECT_EQ(past.health(), 85.f);
}

// The shock swaps two objects: the picture goes off and the skeleton comes on, and 0.15 s later
// both are back. The trigger set beforehand must survive the swap, or a monster would forget its
// next animation.
TEST(MonsterEffects, AnElectricShockShowsTheSkeletonForATenthOfASecondWithoutDamage) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  world.anim(m).SetTrigger("Idle");
  m.ElectricShockEffect();
  EXPECT_FALSE(m.monsterSprite->activeSelf());
  EXPECT_TRUE(m.monsterSkeleton->activeSelf());
  world.step(0.15);
  EXPECT_TRUE(m.monsterSprite->activeSelf());
  EXPECT_FALSE(m.monsterSkeleton->activeSelf());
  EXPECT_EQ(m.health(), 100.f);
  EXPECT_TRUE(world.anim(m).GetBool("Idle"));  // the state machine went on where it was
}

// For this kind the picture object stays active and just its renderer is switched off, so a check
// of activeSelf alone can't tell whether the spider is hidden.
TEST(MonsterEffects, AStandingSpiderKeepsItsPictureObjectDuringAShock) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::SpiderDoctor, {2.f, 2.f, 0.f});
  auto* body = m.monsterSprite->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
  m.ElectricShockEffect();
  EXPECT_TRUE(m.monsterSprite->activeSelf());
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(m.monsterSkeleton->activeSelf());
  world.step(0.15);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(m.monsterSkeleton->activeSelf());
}

// Fire, ice and shock each ask whether the monster is dead before they change anything, so none of
// the three leaves a trace on the crocodile killed above them.
TEST(MonsterEffects, DeadMonstersIgnoreFireFreezeAndShockButNotUnfreeze) {
  MonsterWorld world;
  auto& m = world.spawnReady(Types::Crocodile);
  m.DamageMonster(500, -1);
  m.MonsterOnFire(false, false);
  m.FreezeMe();
  m.ElectricShockEffect();
  EXPECT_FALSE(m.isBurning());
  EXPECT_FALSE(m.isFrozen());
  EXPECT_FALSE(m.monsterSkeleton->activeSelf());
  // Unfreezing does not ask: a monster frozen before it died thaws.
  auto& frozen = world.spawnReady(Types::Crocodile);
  frozen.FreezeMe();
  frozen.DamageMonster(500, -1);
  ASSERT_TRUE(frozen.isDead());
  ASSERT_TRUE(frozen.isFrozen());
  frozen.UnFreezeMe();
  EXPECT_FALSE(frozen.isFrozen());
}

// Healing restores health and bar but leaves the stored damage at 40, so a boss made again after a
// revive would still start 40 short.
TEST(MonsterHealing, HappyAgainHealsFullyWithoutGivingBackTheBossDamage) {
  MonsterWorld world;
  auto& boss = world.spawnReady(Types::BossSpiderMama);
  boss.DamageMonster(40, -1);
  boss.HappyAgain();
  EXPECT_EQ(boss.health(), 100.f);
  EXPECT_EQ(world.fill(boss).transform().localScale().x, 1.f);
  EXPECT_TRUE(boss.healthBarAnimator()->GetBool("HealthParticle"));
  EXPECT_FLOAT_EQ(ProgressStore::GetFloat(keys::BossHealthDamage), 40.f);
}

// The doctor treats the first four to six monsters of the list, a random number, hence the dozen
// seeds. The spider boss stands at index 3 so that each draw reaches it. Index 5 is treated in
// some draws and not in others, so nothing is expected of it.
TEST(MonsterHealing, TheDoctorHealsTheSpiderBossButNeitherOtherBossNorAnotherDoctor) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    MonsterWorld world;
    platform::Random::seed(seed);
    const Types order[] = {Types::SpiderDoctor, Types::BossScorpian, Types::BossMushTree, Types::BossSpiderMama,
                           Types::SpiderDoctor, Types::Crocodile,    Types::Crocodile,    Types::Crocodile};
    std::vector<MonsterController*> list;
    for (const Types t : order) list.push_back(&world.spawn(t, {2.f, 2.f, 0.f}));
    world.frames(1);
    for (MonsterController* m : list) m->DamageMonster(30, -1);
    list[0]->rulesAs<deckguard::SpiderDoctorRules>()->GetMonsterPatient(*list[0]);
    EXPECT_EQ(list[1]->health(), 70.f);   // 8
    EXPECT_EQ(list[2]->health(), 70.f);   // 13
    EXPECT_EQ(list[3]->health(), 100.f);  // 19, always within the first four
    EXPECT_EQ(list[4]->health(), 70.f);   // another doctor
    EXPECT_GE(list[0]->rulesAs<deckguard::SpiderDoctorRules>()->patientQuantity(), 4);
    EXPECT_LE(list[0]->rulesAs<deckguard::SpiderDoctorRules>()->patientQuantity(), 6);
    EXPECT_EQ(list[6]->health(), 70.f);  // beyond the sixth: never looked at
    EXPECT_EQ(list[7]->health(), 70.f);
    // One sound for the whole round, however many patients are healed.
    EXPECT_EQ(world.audio().count("test_attack", "GameEffects"), 1);
  }
}
