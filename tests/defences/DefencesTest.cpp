// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "DefenceWorld.h"
#include "defences/BombShooter.h"
#include "defences/TarBarrel.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace defencetest;
using deckguard::BombShooter;
using deckguard::WebShooter;

namespace {

// Every picture of `object` is drawn: shown, with its sprite found.
bool drawn(const platform::GameObject& object) {
  std::vector<platform::SpriteRenderer*> renderers;
  // Inactive children are collected too, so a hidden picture makes the answer false instead of
  // being overlooked.
  object.GetComponentsInChildren(renderers, true);
  // Without this an object that has no picture at all would pass the loop and count as drawn.
  if (renderers.empty()) return false;
  for (const platform::SpriteRenderer* r : renderers) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy() || r->sprite() == nullptr) return false;
  }
  return true;
}

// The six defences as a table, so that the tests can loop over ids 1 to 6. The order in which
// objectsOf() fills it must follow the ids.
struct DefenceObjects {
  std::array<platform::GameObject*, 6> byId{};  // index id - 1
};

DefenceObjects objectsOf(DefenceWorld& world) {
  ShipDefences& m = world.defences();
  DefenceObjects d;
  // The bomb shooter's body is reached through its component, searched among inactive children too
  // since an unowned defence is hidden. The other five are held by ShipDefences itself.
  d.byId = {world.ship->GetComponentInChildren<BombShooter>(true)->shooterBody,
            m.webShooter,
            m.spikes,
            m.metalGuard,
            m.tarBarrel,
            m.lifebuoy};
  return d;
}

}  // namespace

// Each owned defence is switched on at the start of the battle and is seen on the ship; the
// others stay hidden.
TEST(Defences, EachOwnedDefenceIsOnAndVisible) {
  for (int owned = 1; owned <= 6; ++owned) {
    // A new world for each id, so that exactly one defence is owned in each round.
    DefenceWorld world;
    world.own(owned);
    world.buildShip();
    world.frames(1);
    const DefenceObjects d = objectsOf(world);
    for (int id = 1; id <= 6; ++id) {
      platform::GameObject* o = d.byId[static_cast<std::size_t>(id - 1)];
      ASSERT_NE(o, nullptr) << id;
      EXPECT_EQ(o->activeInHierarchy(), id == owned) << "owned " << owned << ", defence " << id;
      if (id == owned) {
        EXPECT_TRUE(drawn(*o)) << "defence " << id << " is not drawn";
      }
    }
    ShipDefences& m = world.defences();
    // The flags are compared with the named ids and the objects above with their place in byId, so
    // the two numberings have to agree for the test to pass.
    EXPECT_EQ(m.isWebShooterActive, owned == ShipDefences::kWebShooterId);
    EXPECT_EQ(m.isSpikesActive, owned == ShipDefences::kSpikesId);
    EXPECT_EQ(m.isMetalGuardActive, owned == ShipDefences::kMetalGuardId);
    EXPECT_EQ(m.isTarBarrelActive, owned == ShipDefences::kTarBarrelId);
    EXPECT_EQ(m.isLifebuoyActive, owned == ShipDefences::kLifebuoyId);
    EXPECT_EQ(world.ship->GetComponentInChildren<BombShooter>(true)->bombUnlocked,
              owned == ShipDefences::kBombShooterId);
  }
}

TEST(Defences, AllOwnedAreAllOnAndTheVictoryHidesThem) {
  DefenceWorld world;
  for (int id = 1; id <= 6; ++id) world.own(id);
  world.buildShip();
  world.frames(1);
  const DefenceObjects d = objectsOf(world);
  for (platform::GameObject* o : d.byId) EXPECT_TRUE(o->activeInHierarchy()) << o->name();

  // No frame is stepped before the checks, so the objects must be switched off within the call.
  // The list below holds the five objects that ShipDefences keeps, without the bomb shooter's
  // body.
  world.battle().defences->DisableDefense();
  for (platform::GameObject* o : {world.defences().webShooter, world.defences().spikes, world.defences().metalGuard,
                                  world.defences().tarBarrel, world.defences().lifebuoy}) {
    EXPECT_FALSE(o->activeInHierarchy()) << o->name();
  }
}

// A flag the layout has set stays on although the defence is not owned.
TEST(Defences, LayoutFlagsKeepMetalGuardAndTarBarrelOn) {
  DefenceWorld world;
  platform::Scene& scene = world.engine.scene();
  {
    // The objects and flags are filled in while the build scope is open. The checks follow its
    // closing without a frame in between, so the component's setup must have seen them by then.
    platform::Scene::BuildScope scope(scene);
    auto& o = scene.createObject("ShipDefences");
    auto& m = o.AddComponent<ShipDefences>();
    m.metalGuard = &scene.createObject("MetalGuard", &o);
    m.tarBarrel = &scene.createObject("TarBarrel", &o);
    m.spikes = &scene.createObject("Spike", &o);
    m.isMetalGuardActive = true;
    m.isTarBarrelActive = true;
  }
  ShipDefences& m = world.defences();
  EXPECT_TRUE(m.isMetalGuardActive);
  EXPECT_TRUE(m.metalGuard->activeSelf());
  EXPECT_TRUE(m.tarBarrel->activeSelf());
  // The spikes have neither a flag nor ownership, and show that the setup really ran and switches
  // off what nothing keeps on.
  EXPECT_FALSE(m.spikes->activeSelf());
}

TEST(Defences, TarZonesSlowTheMonstersThatWalkThrough) {
  DefenceWorld world;
  world.own(ShipDefences::kTarBarrelId);
  world.buildShip();
  MonsterController& snail = world.monster(Types::Snail, {2.f, 0.f});
  // An object with a collider but no Monster tag and no controller. It enters the tar together
  // with the snail, so the zone must cope with things that are not monsters.
  auto& driftwood = world.engine.scene().createObject("Driftwood");
  driftwood.AddComponent<platform::CircleCollider2D>(0.3f);
  world.frames(2);
  EXPECT_FALSE(snail.isInTar());

  // This point lies inside a tar zone. The frames after the move let the physics notice the
  // overlap.
  snail.transform().setPosition({-2.9f, 0.f, 0.f});
  driftwood.transform().setPosition({-2.9f, 0.f, 0.f});
  world.frames(3);
  EXPECT_TRUE(snail.isInTar()) << "the monster in the zone is slowed";
  // The monster was made with a speed of 1, so a lower value shows that the tar affects the speed
  // itself and not just the flag.
  EXPECT_LT(snail.speed(), 1.f);

  snail.transform().setPosition({2.f, 0.f, 0.f});
  world.frames(3);
  EXPECT_FALSE(snail.isInTar()) << "out of the zone";
}

TEST(Defences, NoTarWithoutTheTarBarrel) {
  DefenceWorld world;
  world.buildShip();
  MonsterController& snail = world.monster(Types::Snail, {2.f, 0.f});
  world.frames(2);
  // The same place and number of frames as in the slowing test above; only the ownership differs.
  snail.transform().setPosition({-2.9f, 0.f, 0.f});
  world.frames(3);
  EXPECT_FALSE(snail.isInTar());
}

// The tar zone is the monster's, whichever of its parts carries the collider.
TEST(Defences, TarZoneFindsTheMonsterAboveItsCollider) {
  DefenceWorld world;
  platform::Scene& scene = world.engine.scene();
  {
    platform::Scene::BuildScope scope(scene);
    auto& zone = scene.createObject("Zone");
    // The box is 2 by 1 units around the origin, so the crocodile starts outside it at x = 5 and
    // enters when it is moved to 0.
    zone.AddComponent<platform::BoxCollider2D>(platform::Vec2{2.f, 1.f}).setIsTrigger(true);
    zone.AddComponent<deckguard::TarBarrel>();
  }
  MonsterController& croc = world.monster(Types::Crocodile, {5.f, 0.f});
  auto& body = scene.createObject("Body", &croc.gameObject());
  body.setTag("Monster");
  body.AddComponent<platform::CircleCollider2D>(0.2f);
  // With the root's own collider off, only the child's can touch the zone, and the controller has
  // to be found by going up from there.
  croc.gameObject().GetComponent<platform::CircleCollider2D>()->setEnabled(false);
  world.frames(1);
  croc.transform().setPosition({0.f, 0.f, 0.f});
  world.frames(2);
  EXPECT_TRUE(croc.isInTar());
}

TEST(WebShooter, RangeAndReloadFollowTheUpgradeLevel) {
  struct Case {
    int level;
    float range;
    float wait;
  };
  // Levels 1 to 4 have their own values. A level outside them gets those of level 1, not the
  // nearest: level 5 gives a range of 8, not 14. This differs from the bomb shooter, which stops
  // at its last template.
  for (const Case c : {Case{1, 8.f, 3.5f}, Case{2, 10.f, 3.f}, Case{3, 12.f, 2.f}, Case{4, 14.f, 1.5f},
                       Case{0, 8.f, 3.5f}, Case{5, 8.f, 3.5f}, Case{-1, 8.f, 3.5f}}) {
    const WebShooter::Reach r = WebShooter::reachForLevel(c.level);
    EXPECT_FLOAT_EQ(r.attackRange, c.range) << c.level;
    EXPECT_FLOAT_EQ(r.waitTime, c.wait) << c.level;
  }
}

TEST(WebShooter, ReadsItsLevelAndDamageWhenCreated) {
  struct Case {
    int level;   // 0: absent
    int damage;  // 0: absent
    float range;
    float wait;
    int power;
  };
  for (const Case c : {Case{0, 0, 8.f, 3.5f, 5}, Case{3, 9, 12.f, 2.f, 9}, Case{5, 0, 8.f, 3.5f, 5}}) {
    DefenceWorld world;
    world.own(ShipDefences::kWebShooterId);
    // Both values must be stored before buildShip(), because the shooter reads them when it is
    // created; no frame is stepped before the checks. A 0 in the table leaves the key out, so that
    // the default applies: 5 for the damage.
    if (c.level != 0) world.store.SetInt(deckguard::keys::defenceUplevel(ShipDefences::kWebShooterId), c.level);
    if (c.damage != 0) world.store.SetInt(deckguard::keys::defenceDamage(ShipDefences::kWebShooterId), c.damage);
    world.buildShip();
    ASSERT_NE(world.battle().webShooter, nullptr);
    EXPECT_FLOAT_EQ(world.battle().webShooter->attackRange, c.range) << c.level;
    EXPECT_FLOAT_EQ(world.battle().webShooter->waitTime, c.wait) << c.level;
    EXPECT_EQ(world.battle().webShooter->attackPower, c.power) << c.level;
  }
}

// The first flyer in creation order within range is shot; the shooter reloads for its wait
// time; destroyed flyers stay in the list and are skipped.
TEST(WebShooter, ShootsTheFirstFlyerInRangeThenReloads) {
  DefenceWorld world;
  world.own(ShipDefences::kWebShooterId);
  world.buildShip();
  WebShooter& webo = *world.battle().webShooter;
  const platform::Vec2 here = webo.transform().position().xy();

  // Without a stored level the range is 8, so this flyer at 9 is passed over. The one at 5 is then
  // shot rather than the one at 3: the order in the list decides, not the distance.
  MonsterController& far = world.monster(Types::Wasper, here + platform::Vec2{9.f, 0.f}, true);
  MonsterController& near1 = world.monster(Types::Wasper, here + platform::Vec2{5.f, 0.f}, true);
  MonsterController& near2 = world.monster(Types::Dragon, here + platform::Vec2{3.f, 0.f}, true);
  for (MonsterController* m : {&far, &near1, &near2}) webo.addFlyingMonster(m->gameObject());
  // One frame is enough for the first shot, as the shooter starts loaded and waits only after
  // firing.
  world.frames(1);
  ASSERT_EQ(world.calls.shots.size(), 1u);
  EXPECT_EQ(world.calls.shots[0].victim, &near1.gameObject());
  EXPECT_FLOAT_EQ(world.calls.shots[0].speed, 30.f);
  EXPECT_EQ(world.calls.shots[0].power, 5);
  EXPECT_EQ(world.calls.shots[0].shot->templateName(), deckguard::screens::kWebShotTemplate);
  // The shot leaves in the next frame, so here it is still at the shooter.
  EXPECT_EQ(world.calls.shots[0].shot->transform().position().xy(), here);

  // The wait is 3.5 s at this level: 3.3 s is too short, and 0.3 s more makes 3.6 s.
  world.step(3.3);
  EXPECT_EQ(world.calls.shots.size(), 1u) << "reloading";
  world.step(0.3);
  ASSERT_EQ(world.calls.shots.size(), 2u);
  EXPECT_EQ(world.calls.shots[1].victim, &near1.gameObject());

  platform::Destroy(near1.gameObject());
  // The second shot came at about 3.5 s and the third is due at about 7 s. This step ends at about
  // 7.2 s, long before a fourth could follow.
  world.step(3.6);
  ASSERT_EQ(world.calls.shots.size(), 3u);
  EXPECT_EQ(world.calls.shots[2].victim, &near2.gameObject());
  EXPECT_EQ(webo.flyingMonsters.size(), 3u);
}

TEST(WebShooter, HoldsFireWhileANewMonsterPanelIsUp) {
  DefenceWorld world;
  world.own(ShipDefences::kWebShooterId);
  world.buildShip();
  WebShooter& webo = *world.battle().webShooter;
  MonsterController& wasp =
      world.monster(Types::Wasper, webo.transform().position().xy() + platform::Vec2{2.f, 0.f}, true);
  webo.addFlyingMonster(wasp.gameObject());
  world.calls.panelUp = true;
  world.step(1.0);
  EXPECT_TRUE(world.calls.shots.empty());
  world.calls.panelUp = false;
  // A single frame brings the shot, so the blocked second did not start a reload.
  world.frames(1);
  EXPECT_EQ(world.calls.shots.size(), 1u);
}

TEST(WebShooter, ARemovedFlyerLeavesTheList) {
  DefenceWorld world;
  world.own(ShipDefences::kWebShooterId);
  world.buildShip();
  WebShooter& webo = *world.battle().webShooter;
  MonsterController& a = world.monster(Types::Wasper, {20.f, 0.f}, true);
  MonsterController& b = world.monster(Types::Wasper, {21.f, 0.f}, true);
  webo.addFlyingMonster(a.gameObject());
  webo.addFlyingMonster(b.gameObject());
  // Removal erases the entry at once, without a frame, and the other flyer moves up to the front.
  // A destroyed flyer, in contrast, keeps its entry.
  webo.removeFlyingMonster(a.gameObject());
  ASSERT_EQ(webo.flyingMonsters.size(), 1u);
  EXPECT_EQ(webo.flyingMonsters[0].get(), &b.gameObject());
}
