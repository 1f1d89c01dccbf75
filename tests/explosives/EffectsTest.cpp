// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExplosivesWorld.h"
#include "explosives/AirStrike.h"
#include "explosives/AreaHit.h"
#include "explosives/GasolineCan.h"
#include "explosives/MustardGasCloud.h"
#include "explosives/Skull.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/render/SpriteRenderer.h"
#include "projectiles/Projectile.h"

using namespace explosivestest;
using deckguard::AreaHit;
using deckguard::GasolineCan;
using deckguard::Skull;
using deckguard::screens::ExplosiveTemplates;

namespace {

// Checks what explosives do once they go off: damage by distance, freezing, fire, gas, and how
// long the effects last. Each test builds its own ExplosivesWorld, then sets effects off by
// dragging an item to a point or by calling the effect's code directly. Time is stepped by hand,
// and results are read from monster health, the shared battle context, the controller's lists and
// the live objects of a template. Loss is measured from the default health, so a monster made with
// another health needs that figure passed in.
float lost(const MonsterController& m, float from = kMonsterHealth) { return from - m.health(); }

// A can lying at `at` as a landing leaves it.
GameObject& can(ExplosivesWorld& world, Vec2 at) {
  GameObject& c = platform::Instantiate(world.content->gasolineCan.name, {at.x, at.y, 0.f});
  // No drag and landing ran to make this can, so its place in the controller's list and its link
  // back to the controller are both set by hand.
  world.controller->gasolineCans.emplace_back(c);
  c.GetComponent<GasolineCan>()->controller = world.controller;
  return c;
}

}  // namespace

TEST(DynamiteBlast, FallsOffWithTheDistanceFromItsCentre) {
  const struct {
    float d;
    // What is left of 100 at that distance with radius 1: the full value up to 0.3, half from 0.34
    // to 0.66, a third (100 / 3 = 33) from 0.8. The value at 1.2 is still 33, so falloff does not
    // cut off at the radius; leaving out distant monsters is up to blast.
    std::int32_t damage;
  } cases[] = {{0.f, 100}, {0.3f, 100}, {0.34f, 50}, {0.5f, 50}, {0.66f, 50}, {0.8f, 33}, {1.2f, 33}};
  for (const auto& c : cases) EXPECT_EQ(AreaHit::falloff(100, c.d, 1.f), c.damage) << c.d;

  // The same on the field: monsters at 0.3, 0.5 and 0.8 from a blast of radius 1.
  ExplosivesWorld world;
  MonsterController& near = world.monster({0.3f, 0.f});
  MonsterController& middle = world.monster({0.f, 0.5f});
  MonsterController& far = world.monster({-0.8f, 0.f});
  // Its centre is 1.5 away and its collider has radius 0.3, so its nearest edge is at 1.2, still
  // beyond the blast's radius of 1.
  MonsterController& outside = world.monster({0.f, -1.5f});
  world.frames(1);
  AreaHit::Scratch scratch;
  const std::int32_t before = world.battle->bulletID;
  EXPECT_EQ(AreaHit::blast({0.f, 0.f, 0.f}, 1.f, 100, scratch, world.context().kills), 3);
  // One blast takes one bullet id however many monsters it hits: three hits here, and the id rises
  // by 1.
  EXPECT_EQ(world.battle->bulletID, before + 1);
  EXPECT_FLOAT_EQ(lost(near), 100.f);
  EXPECT_FLOAT_EQ(lost(middle), 50.f);
  // The distance counts to the monster's centre, not its edge: the edge is at 0.5, which would
  // have given 50.
  EXPECT_FLOAT_EQ(lost(far), 33.f);
  EXPECT_FLOAT_EQ(lost(outside), 0.f);
}

TEST(DynamiteBlast, AThrownDynamiteBlastsWhereItLandsWithItsSavedDamage) {
  ExplosivesWorld world({1}, 5, {.keys = {{"Explosive1Damage", 140}}});
  MonsterController& m = world.monster({3.f, -1.f});
  world.frames(1);
  // The drop point is the monster's own position, so no fall-off applies and the whole saved 140
  // is expected.
  world.drag(ExplosiveId::Dynamite, {3.f, -1.f});
  // The item is gone once it has landed. stepUntil also returns quietly when its limit runs out,
  // so a landing that fails shows up in the checks below and not as an endless loop.
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  world.frames(1);
  EXPECT_FLOAT_EQ(lost(m), 140.f);
  EXPECT_EQ(world.withTemplate(ExplosiveTemplates::kDynamiteEffect).size(), 1u);
}

TEST(Freeze, LastsTheSavedNumberOfSeconds) {
  // For the iceberg the saved "Explosive3Damage" value is a length in seconds, not a loss of
  // health.
  ExplosivesWorld world({3}, 5, {.keys = {{"Explosive3Damage", 2}}});
  // Read before any frame has run: the duration is already taken from the store when the battle is
  // built.
  EXPECT_EQ(world.controller->freezeDuration, 2);
  MonsterController& a = world.monster({2.f, -1.f});
  world.frames(1);
  world.drag(ExplosiveId::Iceberg, {0.f, -1.f});
  world.stepUntil([&] { return world.context().freezing; }, 3.0);
  const double frozenAt = platform::Time::time;
  world.stepUntil([&] { return !a.isFrozen(); }, 10.0);
  // Monsters stay frozen through the melt, so its seconds add to the saved 2. The tolerance of
  // 0.05 s is three frames of 1/60 s.
  EXPECT_NEAR(platform::Time::time - frozenAt, 2.0 + PowerupController::kMeltSeconds, 0.05);
}

TEST(Freeze, AMolotovLandingDuringAFreezeMeltsTheIceAtOnceAndThawsTheMonstersASecondLater) {
  ExplosivesWorld world({3, 2});
  MonsterController& a = world.monster({2.f, -1.f});
  // About 4.1 units from where the molotov will land, so its thaw shows that the melt frees
  // monsters away from the fire too.
  MonsterController& b = world.monster({6.f, -2.f});
  world.frames(1);
  world.drag(ExplosiveId::Iceberg, {0.f, -1.f});
  // Already set when the drag ends, before anything is frozen; a press on the iceberg button is
  // refused while it is set.
  EXPECT_TRUE(world.context().icebergDropping);
  world.stepUntil([&] { return world.context().freezing; }, 3.0);
  ASSERT_TRUE(world.context().freezing);
  EXPECT_TRUE(a.isFrozen());
  EXPECT_TRUE(b.isFrozen());
  ASSERT_EQ(world.controller->icebergEffects.size(), 1u);
  // The size check above must come first, since this takes the first element without looking.
  GameObject& ice = *world.controller->icebergEffects[0];
  auto* animator = ice.GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->GetBool("UnFreeze"));

  world.drag(ExplosiveId::Molotov, {2.f, -1.f});
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  EXPECT_TRUE(a.isBurning());
  EXPECT_TRUE(animator->GetBool("UnFreeze"));  // melting at once
  // The melt has begun, but monsters are released at its end, so a monster can burn and be frozen
  // at the same time.
  EXPECT_TRUE(a.isFrozen());
  // The two steps close in on the one-second melt: still frozen 0.9 s after the landing, free at
  // 1.05 s.
  world.step(0.9);
  EXPECT_TRUE(a.isFrozen());
  world.step(0.15);
  EXPECT_FALSE(a.isFrozen());
  EXPECT_FALSE(b.isFrozen());
  EXPECT_FALSE(world.context().freezing);
  EXPECT_FALSE(world.context().icebergDropping);
  EXPECT_TRUE(world.controller->icebergEffects.empty());
  // The freeze's own end does not come a second time.
  world.step(6.0);
  // The 6 s step carries the clock past the point where the default 5 s freeze would have run out.
  EXPECT_FALSE(world.context().freezing);
}

TEST(Freeze, EndsByItselfAfterItsTimeAndTheMelt) {
  ExplosivesWorld world({3});
  MonsterController& a = world.monster({2.f, -1.f});
  world.frames(1);
  world.drag(ExplosiveId::Iceberg, {0.f, -1.f});
  world.stepUntil([&] { return world.context().freezing; }, 3.0);
  const double frozenAt = platform::Time::time;
  world.stepUntil([&] { return !a.isFrozen(); }, 10.0);
  // No "Explosive3Damage" is saved in this world, so the default of 5 seconds applies.
  EXPECT_NEAR(platform::Time::time - frozenAt, 5.0 + PowerupController::kMeltSeconds, 0.05);
  EXPECT_FALSE(world.context().icebergDropping);
  world.frames(1);
  EXPECT_TRUE(world.withTemplate(ExplosiveTemplates::kIcebergEffect).empty());
}

TEST(Freeze, AFreezeOverBurningMonstersPutsTheirFiresOut) {
  ExplosivesWorld world({3});
  MonsterController& a = world.monster({2.f, -1.f});
  world.frames(1);
  a.MonsterOnFire(false, false);
  // No molotov landed here, so the battle-wide flag is set by hand along with the monster's own
  // fire, and the stop is called directly without an iceberg.
  world.context().monstersOnFire = true;
  world.controller->StopFireForFreeze();
  EXPECT_TRUE(world.context().firesOut);
}

TEST(GasolineCans, AProjectileTouchingOneOfThreeCansSetsOffAllThree) {
  ExplosivesWorld world;
  MonsterController& nearFirst = world.monster({-3.f, -1.f});
  MonsterController& nearLast = world.monster({8.f, -2.f});
  world.frames(1);
  // The cans lie about five units apart and the shot touches the middle one. Each monster stands
  // beside an outer can, so both burning shows that the outer cans went off as well.
  can(world, {-3.f, -1.4f});
  can(world, {2.f, -0.76f});
  can(world, {7.f, -2.1f});
  world.frames(2);
  ASSERT_EQ(world.withTemplate(world.content->gasolineCan.name).size(), 3u);

  // A bullet passing over the middle can.
  GameObject& shot = world.engine.scene().createObject("Bullet");
  shot.transform().setPosition({2.f, -0.76f, 0.f});
  shot.AddComponent<platform::CircleCollider2D>(0.1f).setIsTrigger(true);
  shot.AddComponent<deckguard::Projectile>();
  world.context().shotTarget = {20.f, 0.f, 0.f};  // the shot flies on past the cans
  world.frames(3);

  EXPECT_TRUE(world.controller->gasolineCans.empty());
  EXPECT_TRUE(world.withTemplate(world.content->gasolineCan.name).empty());
  EXPECT_EQ(world.withTemplate(world.content->gasolineCan.blast).size(), 3u);
  EXPECT_TRUE(nearFirst.isBurning());
  EXPECT_TRUE(nearLast.isBurning());
  EXPECT_EQ(nearFirst.fireDamagePerSecond(), 1);  // "Explosive4Damage" when absent
}

TEST(GasolineCans, ACanFireMeltsARunningFreeze) {
  ExplosivesWorld world({3, 4});
  world.monster({2.f, -1.f});
  world.frames(1);
  world.drag(ExplosiveId::Iceberg, {0.f, -1.f});
  world.stepUntil([&] { return world.context().freezing; }, 3.0);
  can(world, {2.f, -1.4f});
  // Called directly, with no shot; it starts the same one-second melt that a molotov landing does,
  // so 1.05 s is enough to end the freeze.
  world.controller->GasolineCanBlast();
  world.step(1.05);
  EXPECT_FALSE(world.context().freezing);
}

TEST(MustardGas, TwoCloudsFourSecondsApartKeepTheGasOnUntilTheSecondIsGone) {
  ExplosivesWorld world({5});
  world.frames(1);
  // The start of the drag is kept, not the landing, because the second drag must start exactly
  // four seconds later for its equal flight to keep the clouds four seconds apart.
  const double firstDragAt = platform::Time::time;
  world.drag(ExplosiveId::Mustard, {0.f, -1.f});
  world.stepUntil([&] { return world.context().mustardGas; }, 5.0);
  const double firstAt = platform::Time::time;
  ASSERT_EQ(world.controller->mustardClouds.size(), 1u);
  // The cloud rises at its own place, whatever the landing point.
  EXPECT_EQ(world.controller->mustardClouds[0]->transform().position(), Vec3{});
  EXPECT_EQ(world.controller->mustardDamage, 10);  // the cloud's value before it is read

  // The same drag four seconds after the first lands four seconds after it.
  world.stepUntil([&] { return platform::Time::time >= firstDragAt + 4.0 - 1e-6; }, 5.0);
  world.drag(ExplosiveId::Mustard, {0.f, -1.f});
  world.stepUntil([&] { return world.controller->mustardClouds.size() == 2; }, 5.0);
  const double secondAt = platform::Time::time;
  EXPECT_NEAR(secondAt - firstAt, 4.0, 0.02);

  world.stepUntil([&] { return world.controller->mustardClouds.size() == 1; }, 12.0);
  EXPECT_NEAR(platform::Time::time - firstAt, 10.0, 0.05);
  // The flag is shared by both clouds, so the end of the first at 10 s must not clear it while the
  // second still hangs.
  EXPECT_TRUE(world.context().mustardGas);
  world.stepUntil([&] { return !world.context().mustardGas; }, 12.0);
  // With the second cloud about 4 s behind, the gas ends about 14 s after the first one rose.
  EXPECT_NEAR(platform::Time::time - firstAt, secondAt - firstAt + 10.0, 0.05);
  world.frames(1);
  EXPECT_TRUE(world.withTemplate(world.content->mustardCloud.name).empty());
}

TEST(SkullEffect, DrawsItsRippleOneLaneNearer) {
  const struct {
    const char* layer;
    // One lane up from the skull's own, as in 1 to 2 or 5 to 6; a layer outside the monster lanes
    // comes back unchanged.
    const char* ripple;
  } cases[] = {{"MonsterLayer1", "MonsterLayer2"},
               {"MonsterLayer3", "MonsterLayer4"},
               {"MonsterLayer5", "MonsterLayer6"},
               {"Default", "Default"}};
  for (const auto& c : cases) EXPECT_EQ(Skull::nearerLane(c.layer), c.ripple) << c.layer;

  ExplosivesWorld world;
  world.frames(1);
  world.drag(ExplosiveId::Skull, {2.f, -2.9f});  // over the fifth band
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  const auto skulls = world.withTemplate(world.content->skull.name);
  ASSERT_EQ(skulls.size(), 1u);
  const Skull* skull = skulls[0]->GetComponentInChildren<Skull>();
  ASSERT_NE(skull, nullptr);
  EXPECT_EQ(skull->skullSprites.front()->sortingLayerName(), "MonsterLayer5");
  EXPECT_EQ(skull->rippleSprite->sortingLayerName(), "MonsterLayer6");
  // The skull does not rest at the point of release: dropped at y -2.9, it stands 0.622 higher.
  EXPECT_NEAR(skulls[0]->transform().position().y, -2.278f, 1e-4f);
}

TEST(SkullEffect, HurtsWhatTouchesItAndSinksAfterItsTime) {
  ExplosivesWorld world({8}, 5, {.keys = {{"Explosive8Damage", 12}}});
  world.frames(1);
  world.drag(ExplosiveId::Skull, {2.f, -1.f});
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  const double landedAt = platform::Time::time;
  const auto skulls = world.withTemplate(world.content->skull.name);
  ASSERT_EQ(skulls.size(), 1u);
  // The skull may settle away from the drop point, so the monster is later moved to the place read
  // here.
  const Vec3 at = skulls[0]->transform().position();
  // A monster set up away from it walks onto it.
  MonsterController& m = world.monster({at.x + 3.f, at.y});
  world.frames(1);
  m.transform().setPosition(at);
  world.frames(3);
  // Three frames of contact cost 12 once, not 12 a frame.
  EXPECT_FLOAT_EQ(lost(m), 12.f);
  EXPECT_TRUE(m.skullRecoiling());
  world.stepUntil([&] { return world.withTemplate(world.content->skull.name).empty(); }, 6.0);
  EXPECT_NEAR(platform::Time::time - landedAt, Skull::kLifeSeconds, 0.05);
}

TEST(AirStrikeEffect, APartHitsEveryMonsterInReachWithoutFallOffAndChecksMultiKillsAfterEachCollider) {
  ExplosivesWorld world({9}, 5, {.keys = {{"Explosive9Damage", 60}}});
  // Three monsters that one part's hit kills, all within its radius of 3.
  MonsterController& a = world.monster({0.f, 0.f}, 50.f);
  MonsterController& b = world.monster({1.f, 0.f}, 50.f);
  MonsterController& c = world.monster({-2.5f, 0.f}, 50.f);
  world.frames(1);
  GameObject& part = world.engine.scene().createObject("Part");
  auto& strike = part.AddComponent<deckguard::AirStrike>();
  world.frames(1);  // its start reads the damage
  EXPECT_EQ(strike.airStrikeDamage, 60);
  EXPECT_EQ(strike.RadiusCall_AirStrike(), 3);
  // Health may go below zero: 50 less 60 leaves -10, so the loss reads 60. It is the same at
  // distances 0, 1 and 2.5, which shows there is no fall-off.
  for (const MonsterController* m : {&a, &b, &c}) EXPECT_FLOAT_EQ(lost(*m, 50.f), 60.f);
  // The check after the second kill pays the pair; the third opens a new run.
  EXPECT_EQ(world.coins->multiScore, a.monsterValue + b.monsterValue);
  // A single check after all three hits would have found a run of three; here the count started
  // over after the pair.
  EXPECT_EQ(world.battle->multiKillCount, 1);
}

TEST(AirStrikeEffect, TheStrikeComesDownAtItsOwnPlacesAndGoesWithItsLastPart) {
  ExplosivesWorld world({9});
  int blasts = 0;
  platform::EventTrace::setSink([&blasts](std::string_view kind, const nlohmann::json& fields) {
    if (kind == "explosive_effect" && fields.value("effect", "") == "strike_blast") ++blasts;
  });
  world.frames(1);
  world.drag(ExplosiveId::AirStrike, {-3.f, 2.f});
  // Two frames are enough, as the strike appears without an item flying to the release point
  // first.
  world.frames(2);
  const auto strikes = world.withTemplate(world.content->airStrike.name);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->transform().position(), Vec3{});
  std::vector<deckguard::AirStrike*> parts;
  strikes[0]->GetComponentsInChildren(parts);
  ASSERT_EQ(parts.size(), world.content->airStrike.parts.size());
  for (const auto* p : parts) {
    EXPECT_GE(p->destroyPos, deckguard::AirStrike::kLowestBlast);
    EXPECT_LE(p->destroyPos, deckguard::AirStrike::kHighestBlast);
  }
  // The strike's objects are gone after this step, so the pointers in parts must not be followed
  // any more; the last check uses just their number.
  world.step(2.5);
  platform::EventTrace::setSink(nullptr);
  EXPECT_TRUE(world.withTemplate(world.content->airStrike.name).empty());
  EXPECT_EQ(blasts, static_cast<int>(parts.size()));
}

TEST(BombasticEffect, HitsEveryLiveMonsterWhereverItIs) {
  ExplosivesWorld world({7});
  MonsterController& near = world.monster({1.f, -1.f});
  MonsterController& far = world.monster({8.f, -2.5f});
  world.frames(1);
  world.drag(ExplosiveId::Bombastic, {0.f, -1.f});
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  const std::int32_t damage = world.content->kind(ExplosiveId::Bombastic).damage;
  // With a damage of zero the two checks below would pass even if nothing had been hit.
  ASSERT_GT(damage, 0);
  EXPECT_FLOAT_EQ(lost(near), static_cast<float>(damage));
  EXPECT_FLOAT_EQ(lost(far), static_cast<float>(damage));
  EXPECT_EQ(world.withTemplate(ExplosiveTemplates::kBombasticEffect).size(), 1u);
}

TEST(ChestEffect, BlastsWithTheSavedChestDamageWhereItMeetsTheWater) {
  ExplosivesWorld world({10}, 5, {.keys = {{"Explosive10Damage", 30}}});
  MonsterController& m = world.monster({2.f, -1.f});
  world.frames(1);
  world.drag(ExplosiveId::Chest, {2.f, -1.f});
  world.stepUntil([&] { return world.item() == nullptr; }, 5.0);
  // Health is read with no extra frame: the blast has done its damage by the time the item is
  // gone.
  EXPECT_FLOAT_EQ(lost(m), 30.f);
}
