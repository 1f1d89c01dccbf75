// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "DefenceWorld.h"
#include "defences/Bomb.h"
#include "defences/BombBlast.h"
#include "defences/BombShooter.h"
#include "presentation/CameraShake.h"

using namespace defencetest;
using deckguard::Bomb;
using deckguard::BombShooter;
using platform::Vec2;

namespace {

// Drives the ship's bomb shooter and its bombs in a headless battle. The shooter tests store what
// the player owns, build the ship, place monsters, then let time run or call DropBomb() directly,
// and read the outcome from the bombs under bombParent. The flight tests leave the shooter out:
// they step the arc function alone, or instantiate a bomb, set its target by hand and look at the
// health the monsters lost. The ship needs one stepped frame after it is built, because its Start
// runs there.
constexpr int kBombShooter = ShipDefences::kBombShooterId;

// Looks through inactive children too, so it also works when the defence is not owned. The result
// is dereferenced unchecked: the ship must have been built.
BombShooter& shooterOf(DefenceWorld& world) { return *world.ship->GetComponentInChildren<BombShooter>(true); }

// The bombs in flight.
std::vector<Bomb*> bombsOf(BombShooter& shooter) {
  std::vector<Bomb*> out;
  for (platform::Transform* child : shooter.bombParent->transform().children()) {
    // Children without a Bomb, such as a blast left under the same parent, are passed over, and so
    // is a bomb already marked for destruction but not yet removed.
    if (auto* b = child->gameObject().GetComponent<Bomb>(); b != nullptr && !child->gameObject().destroyPending())
      out.push_back(b);
  }
  return out;
}

// A ship that owns the bomb shooter, set up.
BombShooter& readyShooter(DefenceWorld& world) {
  // Ownership goes into the store before the ship is built, so that it is there whenever the setup
  // reads it.
  world.own(kBombShooter);
  world.buildShip();
  world.frames(1);
  return shooterOf(world);
}

bool isFallback(const BombShooter& shooter, Vec2 p) {
  for (const platform::Transform* t : shooter.bombTargets) {
    // Only x and y are compared, because a bomb's target is a 2D point while the fallback points
    // are transforms with a depth.
    if (t->position().xy() == p) return true;
  }
  return false;
}

}  // namespace

TEST(BombShooter, FirstBombAfterSixSecondsThenEveryFour) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  world.monster(Types::Snail, {0.f, -1.4f});
  // 5.8 s stays below the first threshold of 6 s, and the next 0.3 s crosses it at 6.1 s. The
  // threshold then drops to 4 s, which puts the second bomb at about 10 s, between the checks at
  // 9.7 s and 10.2 s.
  world.step(5.8);
  EXPECT_TRUE(bombsOf(shooter).empty());
  world.step(0.3);
  EXPECT_EQ(bombsOf(shooter).size(), 1u);
  EXPECT_FLOAT_EQ(shooter.timerTH, BombShooter::kRepeatSeconds);
  world.step(1.5);
  // hits() lists hurt monsters, not impacts, so 1 means the snail has lost health.
  EXPECT_EQ(world.hits().size(), 1u) << "the first bomb has landed";
  world.step(2.1);  // 9.7 s
  EXPECT_TRUE(bombsOf(shooter).empty());
  world.step(0.5);  // 10.2 s
  EXPECT_EQ(bombsOf(shooter).size(), 1u);
}

TEST(BombShooter, WithNoLiveMonsterTheTimerRestartsAndDropsNothing) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  world.step(6.1);
  EXPECT_FLOAT_EQ(shooter.timerTH, BombShooter::kRepeatSeconds);
  // The timer restarted at about 6 s, so at 6.1 s it has run for about 0.1 s. One that stood
  // waiting for a monster would read 6 s or more.
  EXPECT_LT(shooter.timer, 0.2f);
  world.step(4.0);
  EXPECT_LT(shooter.timer, 0.2f) << "restarted again at 10 s";
  EXPECT_TRUE(bombsOf(shooter).empty());
}

TEST(BombShooter, NotOwnedDropsNothing) {
  DefenceWorld world;
  world.buildShip();
  world.monster(Types::Snail, {0.f, -1.4f});
  // Seven seconds is past the first drop at six, so the missing bomb comes from the missing
  // ownership and not from the timing.
  world.step(7.0);
  EXPECT_TRUE(bombsOf(shooterOf(world)).empty());
  EXPECT_FALSE(shooterOf(world).shooterBody->activeSelf());
}

// Only flying or tutorial monsters alive: every bomb falls on a fallback point.
TEST(BombShooter, OnlyFlyersAndTutorialMonstersGetTheFallbackPoint) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  // These monsters count as live, so the drop goes ahead, but none of them may be aimed at. An
  // empty field, in contrast, gives no bomb.
  world.monster(Types::Wasper, {-2.f, 1.f}, true);
  world.monster(Types::Tutorial, {0.f, -1.4f});
  world.monster(Types::Dragon, {2.f, 2.f}, true);
  // No frame runs between the calls or before the checks, so all 12 bombs are still where they
  // were spawned.
  for (int i = 0; i < 12; ++i) shooter.DropBomb();
  const auto bombs = bombsOf(shooter);
  ASSERT_EQ(bombs.size(), 12u);
  for (const Bomb* b : bombs) EXPECT_TRUE(isFallback(shooter, b->targetDestination)) << b->targetDestination.x;
  EXPECT_EQ(bombs[0]->transform().position(), shooter.bombSpawnPos->position()) << "bombs start at the spawn point";
}

// The farthest ground monster within reach wins; flyers farther out and monsters beyond
// `maxDis` do not; the bomb aims one unit above it.
TEST(BombShooter, AimsAboveTheFarthestGroundMonsterInReach) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  const Vec2 from = shooter.bombParent->transform().position().xy();
  world.monster(Types::Snail, from + Vec2{4.f, -1.f});
  // The expected choice, 11 units across. The tutorial monster at 12 and the wasper at 13 are
  // farther but excluded by kind, the hedgehog at 16 is out of reach, and the snail at 4 is
  // nearer. The aim is therefore from + (11, -2) + (0, 1) = from + (11, -1).
  MonsterController& far = world.monster(Types::Scorpian, from + Vec2{11.f, -2.f});
  world.monster(Types::Wasper, from + Vec2{13.f, 0.f}, true);
  world.monster(Types::Hedgehog, from + Vec2{16.f, -2.f});
  world.monster(Types::Tutorial, from + Vec2{12.f, -1.f});
  const auto destination = shooter.chooseDestination(from);
  ASSERT_TRUE(destination.has_value());
  EXPECT_EQ(*destination, (far.transform().position().xy() + Vec2{0.f, 1.f}));
}

TEST(BombShooter, AMonsterTooCloseAcrossSendsTheBombToAFallbackPoint) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  const Vec2 from = shooter.bombParent->transform().position().xy();
  world.monster(Types::Snail, from + Vec2{shooter.minDis * 0.5f, -2.f});
  // An empty result does not cancel the drop: DropBomb() then takes a fallback point, as the lines
  // below check.
  EXPECT_FALSE(shooter.chooseDestination(from).has_value());
  shooter.DropBomb();
  ASSERT_EQ(bombsOf(shooter).size(), 1u);
  EXPECT_TRUE(isFallback(shooter, bombsOf(shooter)[0]->targetDestination));
}

TEST(BombShooter, DestroyedMonstersOnTheListAreSkipped) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  const Vec2 from = shooter.bombParent->transform().position().xy();
  MonsterController& gone = world.monster(Types::Snail, from + Vec2{9.f, -1.f});
  MonsterController& here = world.monster(Types::Snail, from + Vec2{5.f, -1.f});
  platform::Destroy(gone.gameObject());
  // The frame carries out the destruction. The destroyed snail was the farther one, 9 units across
  // against 5, so it would win if its dead entry were still considered.
  world.frames(1);
  const auto destination = shooter.chooseDestination(from);
  ASSERT_TRUE(destination.has_value());
  EXPECT_EQ(*destination, (here.transform().position().xy() + Vec2{0.f, 1.f}));

  platform::Destroy(here.gameObject());
  world.frames(1);
  // With only dead entries left, the drop is skipped as on an empty field; it does not turn to a
  // fallback point.
  shooter.DropBomb();
  EXPECT_TRUE(bombsOf(shooter).empty()) << "a list of dead entries holds no live monster";
}

TEST(BombShooter, DropsNothingOnceTheLevelIsOver) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  world.monster(Types::Snail, {0.f, -1.4f});
  world.battle().gameOver = true;
  shooter.DropBomb();
  EXPECT_TRUE(bombsOf(shooter).empty());
  // The same call with only the flag cleared now gives a bomb, which shows that gameOver alone
  // held the first one back.
  world.battle().gameOver = false;
  shooter.DropBomb();
  EXPECT_EQ(bombsOf(shooter).size(), 1u);
}

// The upgrade level picks the bomb; a level the shop never set, or one beyond the
// templates, takes the nearest template.
TEST(BombShooter, UpgradeLevelChoosesTheBombTemplate) {
  struct Case {
    int level;  // 0: absent
    int bombNo;
  };
  // Levels count from 1 and bombNo from 0: level 3 gives bombNo 2, and the template is asked for
  // by number 3. An absent level gives 0, and level 9 stops at 4, the last one.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{5, 4}, Case{9, 4}}) {
    DefenceWorld world;
    // The level is stored before the ship is built, and each case has its own world, so no level
    // carries over to the next.
    if (c.level != 0) world.store.SetInt(deckguard::keys::defenceUplevel(kBombShooter), c.level);
    BombShooter& shooter = readyShooter(world);
    EXPECT_EQ(shooter.bombNo, c.bombNo) << c.level;
    world.monster(Types::Snail, {0.f, -1.4f});
    shooter.DropBomb();
    ASSERT_EQ(bombsOf(shooter).size(), 1u);
    EXPECT_EQ(bombsOf(shooter)[0]->gameObject().templateName(), deckguard::screens::shipBombTemplate(c.bombNo + 1));
  }
}

TEST(BombShooter, VictoryDestroysEveryBomb) {
  DefenceWorld world;
  BombShooter& shooter = readyShooter(world);
  world.monster(Types::Snail, {0.f, -1.4f});
  shooter.DropBomb();
  shooter.DropBomb();
  world.battle().bombShooter->DestroyAllBombs();
  // The frame is needed because childCount(), unlike bombsOf(), makes no exception for objects
  // whose destruction is pending.
  world.frames(1);
  EXPECT_EQ(shooter.bombParent->transform().childCount(), 0);
}

TEST(BombFlight, ArcStepsLandExactlyOnTheTarget) {
  const Vec2 start{-7.f, 1.f};
  const Vec2 target{1.f, -1.f};
  Vec2 p = start;
  float highest = -1e9f;
  int steps = 0;
  // The loop ends by itself only when the point equals the target; the cap of 1000 stops it if a
  // step ever passed the target by.
  while (p != target && steps < 1000) {
    p = Bomb::arcStep(start, target, p, 10.f / 60.f, 1.f);
    // The middle lies at x = -3. A step is 1/6 unit, so some step comes within half of that,
    // 0.083, of the middle; the window of 0.09 is just wide enough to catch it.
    if (std::fabs(p.x - (start.x + target.x) * 0.5f) < 0.09f) highest = std::max(highest, p.y);
    ++steps;
  }
  EXPECT_EQ(p, target);
  EXPECT_NEAR(steps, 48, 1);  // 8 units at 1/6 a step
  EXPECT_NEAR(highest, 1.f, 0.01f) << "the arc rises arcHeight above the line's middle (0)";
}

TEST(BombFlight, ATargetStraightBelowIsReachedWithoutAnArc) {
  const Vec2 start{2.f, 3.f};
  const Vec2 target{2.f, -1.f};
  Vec2 p = start;
  for (int i = 0; i < 100 && p != target; ++i) {
    p = Bomb::arcStep(start, target, p, 0.25f, 1.f);
    // With equal x the horizontal distance is 0, and an arc worked out as a share of it would
    // divide by zero. The check catches the resulting NaN or infinity at the step where it
    // appears. The 100 steps of 0.25 allow for 25 units, far more than the 4 to fall.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
  EXPECT_EQ(p, target);
}

// The bomb hits every monster less than 6 units from its impact, except the tutorial
// monster, with its damage and no blast id; then the blast grows, the camera shakes, the
// bomb is gone.
TEST(BombFlight, ExplosionHitsGroundMonstersNearTheImpact) {
  DefenceWorld world;
  world.store.SetInt(deckguard::keys::defenceDamage(kBombShooter), 25);
  world.buildShip();
  world.frames(1);
  const Vec2 target{0.f, 0.f};
  MonsterController& near = world.monster(Types::Snail, {2.f, -1.f});
  MonsterController& flyer = world.monster(Types::Wasper, {-3.f, 2.f}, true);
  world.monster(Types::Tutorial, {1.f, 0.f});
  // At 6.5 units it is just out of the blast's reach of 6. The snail at about 2.2 and the wasper
  // at about 3.6 are within it, and so is the tutorial monster at 1, which is spared for its type.
  world.monster(Types::Crocodile, {6.5f, 0.f});
  near.setHealth(25.f);  // the bomb kills it: its kill carries no blast number
  fakes::Kills kills(world.battle());

  auto& parent = world.engine.scene().createObject("Bombs");
  platform::GameObject& bombObject =
      platform::Instantiate(deckguard::screens::shipBombTemplate(1), {-4.f, 1.f}, {}, &parent);
  Bomb& bomb = *bombObject.GetComponent<Bomb>();
  bomb.targetDestination = target;
  // The Ref turns empty when the object is destroyed, so it can still be asked afterwards, when
  // the plain reference no longer may be used.
  const platform::Ref<platform::GameObject> ref = bombObject;
  world.step(0.7);  // 4 units at 10 a second, and the blast still grows

  EXPECT_FALSE(ref) << "the bomb is gone after its blast";
  ASSERT_EQ(world.hits().size(), 2u);
  EXPECT_EQ(world.hits()[0].monster, &near);
  EXPECT_EQ(world.hits()[1].monster, &flyer);
  // Only the flyer's damage is compared. hits() counts down from 100 health, so the snail, set to
  // 25 and killed, would show 100 instead of 25.
  EXPECT_EQ(world.hits()[1].damage, 25);
  EXPECT_FLOAT_EQ(near.health(), 0.f);
  EXPECT_EQ(kills.killBlastIds, (std::vector<std::int32_t>{0})) << "no blast number: not a multi-kill";
  // The blast is put under the bomb's own parent, so a count of 1 means that the bomb has left and
  // the blast has come.
  ASSERT_EQ(parent.transform().childCount(), 1);
  platform::GameObject& blast = parent.transform().GetChild(0).gameObject();
  EXPECT_EQ(blast.templateName(), deckguard::screens::kShipBombBlastTemplate);
  EXPECT_GT(blast.transform().localScale().x, 1.f) << "the blast grows";
  ASSERT_NE(world.battle().cameraShake, nullptr);
  // The impact was at about 0.4 s, which ends the blast at about 1.0 s; this step takes the time
  // to 1.4 s.
  world.step(0.7);
  EXPECT_EQ(parent.transform().childCount(), 0) << "the blast lasts 0.6 s";
}

TEST(BombFlight, DefaultDamageIsTen) {
  DefenceWorld world;
  world.monster(Types::Snail, {0.f, 0.f});
  platform::GameObject& bombObject = platform::Instantiate(deckguard::screens::shipBombTemplate(1), {-1.f, 0.f});
  bombObject.GetComponent<Bomb>()->targetDestination = {0.f, 0.f};
  // One unit at 10 a second takes about 0.1 s. No damage is stored, so the bomb uses its own
  // default.
  world.step(0.5);
  ASSERT_EQ(world.hits().size(), 1u);
  EXPECT_EQ(world.hits()[0].damage, Bomb::kDamageDefault);
}

TEST(BombFlight, WaitsWhileABattlePanelIsOpen) {
  DefenceWorld world;
  platform::GameObject& bombObject = platform::Instantiate(deckguard::screens::shipBombTemplate(1), {-4.f, 1.f});
  bombObject.GetComponent<Bomb>()->targetDestination = {0.f, 0.f};
  // Two frames carry the bomb about a third of a unit at most, so it is still in flight, with most
  // of its 4 units to go, when the panel opens.
  world.frames(2);
  const platform::Vec3 before = bombObject.transform().position();
  world.battle().anyPanel = true;
  world.frames(10);
  EXPECT_EQ(bombObject.transform().position(), before);
  world.battle().anyPanel = false;
  world.frames(1);
  EXPECT_GT(bombObject.transform().position().x, before.x);
}

TEST(BombBlast, GrowsByTwoPerSecondAndIsGoneAfterSixTenths) {
  DefenceWorld world;
  platform::GameObject& blast = platform::Instantiate(deckguard::screens::kShipBombBlastTemplate);
  const platform::Ref<platform::GameObject> ref = blast;
  world.frames(1);  // its first frame: Start, then the first growth
  world.step(0.5);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(blast.transform().localScale().x, 1.f + 2.f * 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(blast.transform().localScale().x, blast.transform().localScale().y);
  // Together with the first frame and the 0.5 s this makes about 0.67 s, past the blast's 0.6 s.
  world.step(0.15);
  EXPECT_FALSE(ref);
}
