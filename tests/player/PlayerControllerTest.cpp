// SPDX-License-Identifier: MIT
// Touches into shots: tap and automatic fire, fire rates, empty clicks, the ammunition saved
// after every shot, the reload events and the figure's animations.
#include <gtest/gtest.h>

#include <set>

#include "PlayerWorld.h"
#include "foundation/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/ArmRotation.h"
#include "projectiles/Projectile.h"

using namespace playertest;

namespace {

// Drives a PlayerController through simulated touches, button clicks and animation events, then
// compares its ammunition and clip with the weapon button, the saved store, the sounds played and
// the figure's state. Slots and ammunition are stored before build(), and a weapon other than the
// starting one is taken up with choose() afterwards. Some tests let the figure's own animation
// deliver the reload, while others send the event or call fireCounted directly to isolate one
// step. The last tests add a settings store, which decides whether a tap latches the trigger.
constexpr const char* kEmptyClick = "empty_click";

// Call it before build(), as the tests here do, so the weapon is already in the slot when the
// battle is set up. A null key stores no ammunition and ignores the count; the RPG tests use that
// and start with 1000 rockets.
void inSlot2(PlayerWorld& world, AllWeapons w, const char* ammoKey, int ammo) {
  world.store.SetInt("Slot2WeaponId", deckguard::weaponId(w));
  if (ammoKey != nullptr) world.store.SetInt(ammoKey, ammo);
}

}  // namespace

TEST(PlayerStart, TakesTheStartingShotgunAndItsFullClip) {
  PlayerWorld world;
  // Set before build() to show that the player's start clears a lock left on the battle.
  world.battle().fireLocked = true;
  // The Uzi is not in hand in this test, yet its stored rounds must be loaded: uziAmmo is expected
  // to be 77.
  world.store.SetInt("Weapon2Ammo", 77);
  world.build();
  PlayerController& p = world.player();
  EXPECT_EQ(world.battle().player, &p);
  EXPECT_FALSE(world.battle().fireLocked);
  EXPECT_EQ(p.gunName, "ShotGun");
  EXPECT_EQ(p.fireRate, 0.f);
  EXPECT_EQ(p.damage, 20);
  EXPECT_EQ(p.magazineClip, 6);
  EXPECT_EQ(p.currentClip, 6);
  EXPECT_EQ(p.uziAmmo, 77);
  EXPECT_EQ(p.rocketAmmo, 1000);
  EXPECT_NE(p.figureAnimator, nullptr);
  EXPECT_TRUE(p.figureAnimator->IsInState("ShotGun_Idle"));
  EXPECT_TRUE(world.button(AllWeapons::ShotGun).weaponMagazine->activeSelf());
}

// isFiring is the gate between shots. It goes up with the shot and comes down when the firing
// animation reports its end, so the shotgun's fireRate of 0 does not mean unlimited fire.
TEST(ShotgunFire, OneShotPerTapUntilTheFiringAnimationCompletes) {
  PlayerWorld world;
  world.build();
  PlayerController& p = world.player();
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 5);
  EXPECT_TRUE(p.isFiring);
  EXPECT_EQ(world.button(AllWeapons::ShotGun).visibleIcons(), 5);
  EXPECT_EQ(world.sounds("shot_shotgun"), 1);
  // One missing shell is enough to lower this flag, which asks the figure to reload.
  EXPECT_FALSE(p.figureAnimator->GetBool("isFullMagazine_Shotgun"));
  world.tap(kField);  // during the firing animation: ignored
  EXPECT_EQ(p.currentClip, 5);

  ASSERT_TRUE(world.stepUntil([&] { return !p.isFiring; }, 2.0)) << "GunFireCompleted ends the shot";
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 4);
  // The target point and the arm follow the touch.
  EXPECT_NEAR(world.battle().shotTarget.x, kField.x, 0.01f);
  EXPECT_NEAR(world.battle().shotTarget.y, kField.y, 0.01f);
}

TEST(ShotgunFire, TapsOffTheShootingAreaOrWhileLockedDoNothing) {
  PlayerWorld world;
  world.build();
  PlayerController& p = world.player();
  world.tap(kOnShip);
  EXPECT_EQ(p.currentClip, 6);
  world.battle().fireLocked = true;
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 6);
  // The lock is lifted before the other flag is cleared, so each refusal is tested with a single
  // cause.
  world.battle().fireLocked = false;
  world.battle().firingAllowed = false;
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 6);
  world.battle().firingAllowed = true;
  // A tap on a weapon button is not a shot, even where the field lies behind the HUD.
  world.button(AllWeapons::ShotGun)
      .gameObject()
      .transform()
      .setLocalPosition({PlayerWorld::screenOf(kField).x, PlayerWorld::screenOf(kField).y, 0.f});
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 6);
}

// A press that comes and goes within frames that run no physics step still fires.
TEST(ShotgunFire, ATapBetweenPhysicsStepsIsNotLost) {
  PlayerWorld world;
  world.build();
  PlayerController& p = world.player();
  const double shortFrame = 0.004;  // five frames per physics step
  // Right after a frame with a physics step, the next frame has none.
  for (double before = platform::Time::fixedTime; platform::Time::fixedTime == before;) world.engine.step(shortFrame);
  // A physics step is 0.02 s, or five frames of 0.004 s. The loop above stops on the frame that
  // ran one, so both the press and the release fall among the four frames without a step.
  platform::Input::feedPointerDown(PlayerWorld::screenOf(kField));
  world.engine.step(shortFrame);
  platform::Input::feedPointerUp(PlayerWorld::screenOf(kField));
  // Ten frames make 0.04 s, long enough for physics steps to run after the release and for the
  // remembered press to become a shot.
  for (int i = 0; i < 10; ++i) world.engine.step(shortFrame);
  EXPECT_EQ(p.currentClip, 5);
}

TEST(ShotgunReload, EmptyClipWaitsForShellsEachAddingOneIcon) {
  PlayerWorld world;
  // A clip of two lets two reload events go from empty to full, with a third to test the limit.
  world.store.SetInt("ShotClipSize", 2);
  world.build();
  PlayerController& p = world.player();
  WeaponManager& shotgun = world.button(AllWeapons::ShotGun);
  // The empty clip is set up by hand in its three places: the player's count, the button's saved
  // count and the two icons. Leaving one out would start the test with the player and the button
  // disagreeing.
  p.currentClip = 0;
  shotgun.SaveCurrentClip(0);
  shotgun.RemoveMagazineBullet();
  shotgun.RemoveMagazineBullet();
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 0);
  EXPECT_FALSE(p.isFiring);

  world.event("ShotGunReload");
  EXPECT_EQ(p.currentClip, 1);
  EXPECT_EQ(shotgun.currentClip, 1);
  EXPECT_EQ(shotgun.visibleIcons(), 1);
  EXPECT_EQ(world.sounds("reload_shell"), 1);
  // No shot has been fired to lower the flag, so it is lowered here. The check after the next
  // event then proves that reaching a full clip raises it.
  p.figureAnimator->SetBool("isFullMagazine_Shotgun", false);
  world.event("ShotGunReload");
  EXPECT_EQ(p.currentClip, 2);
  EXPECT_EQ(shotgun.visibleIcons(), 2);
  EXPECT_TRUE(p.figureAnimator->GetBool("isFullMagazine_Shotgun"));
  world.event("ShotGunReload");  // full: nothing more
  EXPECT_EQ(p.currentClip, 2);
  EXPECT_EQ(world.sounds("reload_shell"), 2);
}

TEST(ShotgunReload, TheFigureReloadsShellByShellAfterShots) {
  PlayerWorld world;
  world.build();
  PlayerController& p = world.player();
  // Shells may go back in between these shots, so the clip need not be at 3 afterwards. The
  // assertion below asks just that it is under 6, which leaves a reload to wait for.
  for (int shot = 0; shot < 3; ++shot) {
    world.tap(kField);
    ASSERT_TRUE(world.stepUntil([&] { return !p.isFiring; }, 2.0));
  }
  ASSERT_LT(p.currentClip, 6);
  ASSERT_TRUE(world.stepUntil([&] { return p.currentClip == 6; }, 5.0));
  EXPECT_TRUE(p.figureAnimator->GetBool("isFullMagazine_Shotgun"));
  EXPECT_EQ(world.button(AllWeapons::ShotGun).visibleIcons(), 6);
  // The last shell fills the clip before the reload animation has played out, so the figure gets a
  // little longer to return to idle.
  world.step(0.6);
  EXPECT_TRUE(p.figureAnimator->IsInState("ShotGun_Idle"));
}

// Each run fires one shell and times the return from 5 to 6. The firing animation is part of both
// times and cancels out in the difference, which leaves the change in the shell's own part.
TEST(ShotgunReload, ReloadSpeedScalesTheReload) {
  auto reloadTime = [](float speed) {
    PlayerWorld world;
    world.build();
    PlayerController& p = world.player();
    p.figureAnimator->SetFloat("ReloadSpeed", speed);
    world.tap(kField);
    const double start = platform::Time::time;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be
    // used in a lambda that returns a number.
    EXPECT_TRUE(world.stepUntil([&] { return p.currentClip == 6; }, 5.0));
    return platform::Time::time - start;
  };
  const double normal = reloadTime(1.f);
  const double boosted = reloadTime(2.5f);
  EXPECT_LT(boosted, normal);
  // The firing animation runs at its own speed; the shell's part shrinks 2.5 times.
  EXPECT_NEAR(normal - boosted, 0.5 * (1.0 - 1.0 / 2.5), 0.05);
}

// A rocket leaves rocketReloadNeeded set, and further taps spend nothing until RPGReload clears
// it. With 1000 rockets the count goes to 999, stays there for the refused tap and reaches 998
// after the event.
TEST(RPGFire, FirstRocketAtOnceTheSecondOnlyAfterRPGReload) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::RPG, nullptr, 0);
  world.build();
  world.choose(AllWeapons::RPG);
  PlayerController& p = world.player();
  ASSERT_EQ(p.gunName, "RPG");
  EXPECT_EQ(world.button(AllWeapons::RPG).bulletCountText->text(), "1000");
  world.tap(kField);
  EXPECT_EQ(p.rocketAmmo, 999);
  EXPECT_EQ(world.store.GetInt("Weapon8Ammo"), 999);
  // No dirty entries means the new count has been flushed, not just set in memory.
  EXPECT_EQ(world.store.dirtyCount(), 0u);
  EXPECT_TRUE(p.rocketReloadNeeded);
  EXPECT_TRUE(p.figureAnimator->GetBool("isReloadNeeded_RPG"));
  EXPECT_EQ(world.button(AllWeapons::RPG).visibleIcons(), 9);

  world.tap(kField);
  EXPECT_EQ(p.rocketAmmo, 999);

  world.event("RPGReload");
  EXPECT_FALSE(p.rocketReloadNeeded);
  EXPECT_FALSE(p.figureAnimator->GetBool("isReloadNeeded_RPG"));
  EXPECT_EQ(world.sounds("reload_rocket"), 1);
  world.tap(kField);
  EXPECT_EQ(p.rocketAmmo, 998);
}

// Unlike the test above, no event is sent by hand: the figure's animation has to deliver the
// reload. The rocket sprite is hidden by the shot and must be back when the launcher is idle
// again.
TEST(RPGFire, TheFigureReloadsTheLauncherAndShowsTheRocketAgain) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::RPG, nullptr, 0);
  world.build();
  world.choose(AllWeapons::RPG);
  world.frames(2);
  PlayerController& p = world.player();
  const auto* rocket = world.pieces->figure->find("aim/RPG/Rocket")->GetComponent<platform::SpriteRenderer>();
  EXPECT_TRUE(p.figureAnimator->IsInState("RPG_Idle"));
  EXPECT_TRUE(rocket->enabled());
  world.tap(kField);
  EXPECT_FALSE(rocket->enabled());
  ASSERT_TRUE(world.stepUntil([&] { return !p.rocketReloadNeeded; }, 3.0));
  world.frames(2);
  EXPECT_TRUE(p.figureAnimator->IsInState("RPG_Idle"));
  EXPECT_TRUE(rocket->enabled());
  world.tap(kField);
  EXPECT_EQ(p.rocketAmmo, 998);
}

TEST(AutomaticFire, FireRateFourGivesAtMostOneShotPerQuarterSecond) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::M16, "Weapon3Ammo", 500);
  world.build();
  // Set on the button before the weapon is chosen, since taking it up copies the rate to the
  // player; the assertion below confirms the copy.
  world.button(AllWeapons::M16).fireRate = 4.f;
  world.choose(AllWeapons::M16);
  PlayerController& p = world.player();
  ASSERT_EQ(p.fireRate, 4.f);
  std::vector<double> shots;
  platform::Input::feedPointerDown(PlayerWorld::screenOf(kField));
  int last = p.m16Ammo;
  // The 120 frames cover two seconds. Shots are due at 0, 0.25 and so on up to 1.75 s after the
  // first, which makes eight.
  for (int i = 0; i < 120; ++i) {
    world.frames(1);
    if (p.m16Ammo != last) {
      EXPECT_EQ(last - p.m16Ammo, 1) << "one shot per frame at most";
      // timeToFire holds the earliest time of the next shot, one interval of 1 / 4 s ahead. Taking
      // 0.25 off gives the time of this shot.
      shots.push_back(p.timeToFire - 0.25);  // the shot's own game time
      last = p.m16Ammo;
    }
  }
  platform::Input::feedPointerUp(PlayerWorld::screenOf(kField));
  world.frames(1);
  ASSERT_EQ(shots.size(), 8u) << "two seconds at four shots a second";
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.25 - 1e-9);
  EXPECT_EQ(world.sounds("shot_rifle"), 8);
}

TEST(AutomaticFire, EveryShotSavesAndFlushesTheAmmunition) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Uzi, "Weapon2Ammo", 40);
  world.build();
  world.choose(AllWeapons::Uzi);
  PlayerController& p = world.player();
  platform::Input::feedPointerDown(PlayerWorld::screenOf(kField));
  int last = p.uziAmmo;
  int shots = 0;
  for (int i = 0; i < 60; ++i) {
    world.frames(1);
    // A change in the count marks a frame with a shot. The store, its flush and the label are
    // checked in that same frame, so a save that came later would fail.
    if (p.uziAmmo != last) {
      ++shots;
      last = p.uziAmmo;
      EXPECT_EQ(world.store.GetInt("Weapon2Ammo"), last);
      EXPECT_EQ(world.store.dirtyCount(), 0u);
      EXPECT_EQ(world.button(AllWeapons::Uzi).bulletCountText->text(), std::to_string(last));
    }
  }
  platform::Input::feedPointerUp(PlayerWorld::screenOf(kField));
  EXPECT_GT(shots, 5);
  // The player keeps a clip count per weapon beside the one for the weapon in hand, and the button
  // has its own. After firing, the three must agree.
  EXPECT_EQ(p.uziClip, p.currentClip);
  EXPECT_EQ(world.button(AllWeapons::Uzi).currentClip, p.currentClip);
}

// The clip starts at 30 although just 10 rounds exist, so ten shots leave 20 in the clip and none
// in stock. Firing stops on the stock, and with nothing to refill from, the reload flag must stay
// up throughout.
TEST(AutomaticFire, UziWithTenRoundsFiresTenThenClicksAndNeverReloads) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Uzi, "Weapon2Ammo", 10);
  world.build();
  world.choose(AllWeapons::Uzi);
  PlayerController& p = world.player();
  EXPECT_EQ(p.currentClip, 30);
  platform::Input::feedPointerDown(PlayerWorld::screenOf(kField));
  bool askedForReload = false;
  for (int i = 0; i < 180; ++i) {
    world.frames(1);
    // Remembers a lowered flag from any frame, since one that dropped and rose again would be
    // missed by a check after the loop.
    askedForReload = askedForReload || !p.figureAnimator->GetBool("isFullMagazine_Uzi");
  }
  platform::Input::feedPointerUp(PlayerWorld::screenOf(kField));
  world.frames(1);
  EXPECT_EQ(p.uziAmmo, 0);
  EXPECT_EQ(p.currentClip, 20);
  EXPECT_FALSE(askedForReload);
  EXPECT_EQ(world.button(AllWeapons::Uzi).visibleIcons(), 0);
  // Running dry under a held finger makes no click; it takes a new press on the shooting area.
  EXPECT_EQ(world.sounds(kEmptyClick), 0);
  world.tap(kField);
  EXPECT_EQ(world.sounds(kEmptyClick), 1);
  world.tap(kOnShip);
  EXPECT_EQ(world.sounds(kEmptyClick), 1) << "a miss of the shooting area does not click";
}

TEST(AutomaticFire, M16ShotAfterAReloadWithMoreThanAClipLeftAsksForTheNextReload) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::M16, "Weapon3Ammo", 31);
  world.build();
  world.choose(AllWeapons::M16);
  PlayerController& p = world.player();
  ASSERT_EQ(p.currentClip, 28);
  ASSERT_TRUE(p.figureAnimator->GetBool("isFullMagazine_M16"));
  // Called directly to take exactly one round, with no touch or frame in which the figure could
  // start reloading. It leaves 30 rounds against 27 in the clip, so there is stock to refill from
  // and the flag goes down.
  p.fireCounted(AllWeapons::M16);
  EXPECT_EQ(p.currentClip, 27);
  EXPECT_EQ(p.m16Ammo, 30);
  EXPECT_FALSE(p.figureAnimator->GetBool("isFullMagazine_M16"));
}

TEST(AutomaticFire, ReloadRefillsTheClipOnceTheFigureReloads) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Uzi, "Weapon2Ammo", 100);
  world.build();
  world.choose(AllWeapons::Uzi);
  PlayerController& p = world.player();
  // Long enough for several shots. The flag is then down, and the wait that follows relies on the
  // figure to play the reload and send its event.
  world.hold(kField, 0.6);
  ASSERT_LT(p.currentClip, 30);
  ASSERT_FALSE(p.figureAnimator->GetBool("isFullMagazine_Uzi"));
  ASSERT_TRUE(world.stepUntil([&] { return p.currentClip == 30; }, 3.0));
  EXPECT_TRUE(p.figureAnimator->GetBool("isFullMagazine_Uzi"));
  EXPECT_EQ(world.button(AllWeapons::Uzi).visibleIcons(), 30);
  EXPECT_EQ(world.button(AllWeapons::Uzi).currentClip, 30);
  EXPECT_EQ(world.sounds("reload"), 1);
}

// Each whole-clip reload event refills the clip of its own weapon only.
TEST(AutomaticFire, EachReloadEventRefillsOnlyItsOwnWeapon) {
  // otherEvent belongs to a different weapon, and sending it first shows that the handler checks
  // which weapon it is for. fullFlag is the animator parameter that a shot lowers and the weapon's
  // own event raises.
  struct Case {
    AllWeapons weapon;
    const char* ammoKey;
    const char* event;
    const char* otherEvent;
    const char* fullFlag;
  };
  const Case cases[] = {
      {AllWeapons::Uzi, "Weapon2Ammo", "UziGunReload", "M16GunReload", "isFullMagazine_Uzi"},
      {AllWeapons::M16, "Weapon3Ammo", "M16GunReload", "UziGunReload", "isFullMagazine_M16"},
      {AllWeapons::Flamethrower, "Weapon5Ammo", "FlamethrowerGunReload", "ElectricShockerGunReload",
       "isFullMagazine_Flamethrower"},
      {AllWeapons::ElectricShocker, "Weapon7Ammo", "ElectricShockerGunReload", "FlamethrowerGunReload",
       "isFullMagazine_ElectricShocker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    PlayerWorld world;
    inSlot2(world, c.weapon, c.ammoKey, 200);
    world.build();
    world.choose(c.weapon);
    PlayerController& p = world.player();
    // Read from the player because clip sizes differ between weapons. The 200 stored rounds leave
    // enough stock for one shot to ask for a reload.
    const int full = p.currentClip;
    ASSERT_GT(full, 1);
    p.fireCounted(c.weapon);
    ASSERT_EQ(p.currentClip, full - 1);
    ASSERT_FALSE(p.figureAnimator->GetBool(c.fullFlag));
    world.event(c.otherEvent);
    EXPECT_EQ(p.currentClip, full - 1) << "another weapon's reload leaves this clip alone";
    world.event(c.event);
    EXPECT_EQ(p.currentClip, full);
    EXPECT_TRUE(p.figureAnimator->GetBool(c.fullFlag));
  }
}

// A machine gun built with no rounds gets a clip size of 0. The gift raises the stock to 100 and
// the bar to 100 / 1000 = 0.1, but the clip stays at 0, so holding the trigger spends nothing and
// starts no loop.
TEST(AutomaticFire, MachineGunWithoutAmmunitionCannotFireAllBattleEvenAfterAGift) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::MachineGun, "Weapon4Ammo", 0);
  world.build();
  WeaponManager& machine = world.button(AllWeapons::MachineGun);
  EXPECT_EQ(machine.magazineClip, 0);
  EXPECT_EQ(machine.currentClip, 0);
  world.choose(AllWeapons::MachineGun);
  PlayerController& p = world.player();
  world.tap(kField);
  EXPECT_EQ(world.sounds(kEmptyClick), 1);

  machine.RefreshCounter_Gift(100, machine);
  EXPECT_EQ(p.machineGunAmmo, 100);
  EXPECT_FLOAT_EQ(machine.barFill()->fillAmount, 0.1f);
  world.hold(kField, 1.0);
  EXPECT_EQ(p.machineGunAmmo, 100);
  EXPECT_EQ(p.currentClip, 0);
  EXPECT_EQ(world.sounds("shot_machinegun_loop"), 0);
}

TEST(AutomaticFire, MachineGunClipFollowsItsAmmunitionAndItsLoopStopsOnRelease) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::MachineGun, "Weapon4Ammo", 500);
  world.build();
  world.choose(AllWeapons::MachineGun);
  PlayerController& p = world.player();
  world.hold(kField, 0.5);
  const int shots = 500 - p.machineGunAmmo;
  EXPECT_GT(shots, 3);
  // The clip is expected to read one more than the rounds left after a shot: with 490 left it
  // shows 491. The bar uses the rounds, here 490 / 1000 = 0.49.
  EXPECT_EQ(p.currentClip, p.machineGunAmmo + 1);
  EXPECT_FLOAT_EQ(world.button(AllWeapons::MachineGun).barFill()->fillAmount, p.machineGunAmmo / 1000.f);
  EXPECT_EQ(world.sounds("shot_machinegun_loop"), 1) << "the loop starts once";
  world.frames(2);
  EXPECT_FALSE(deckguard::Services::sound()->machineGunEffectSource->isPlaying());
}

// The shocker plays its own sound, but through the same source as the machine gun, so that source
// is the one to check after the release.
TEST(AutomaticFire, ElectricShockerLoopStopsOnReleaseToo) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::ElectricShocker, "Weapon7Ammo", 100);
  world.build();
  world.choose(AllWeapons::ElectricShocker);
  world.hold(kField, 0.5);
  EXPECT_LT(world.player().electricShockerAmmo, 100);
  EXPECT_EQ(world.sounds("zap_loop"), 1);
  world.frames(2);
  EXPECT_FALSE(deckguard::Services::sound()->machineGunEffectSource->isPlaying());
}

// Both a tap and a hold are tried, as each could start a sound of its own. The empty machine gun
// and Uzi do click on a tap; the flamethrower does not.
TEST(AutomaticFire, EmptyFlamethrowerStaysSilent) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Flamethrower, "Weapon5Ammo", 0);
  world.build();
  world.choose(AllWeapons::Flamethrower);
  world.tap(kField);
  world.hold(kField, 0.5);
  EXPECT_EQ(world.sounds(kEmptyClick), 0);
  EXPECT_EQ(world.sounds("flamethrower_loop"), 0);
}

TEST(AutomaticFire, FlamethrowerBarShowsTheRoundsLeftWhenFewerThanAClip) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Flamethrower, "Weapon5Ammo", 60);
  world.build();
  world.choose(AllWeapons::Flamethrower);
  PlayerController& p = world.player();
  WeaponManager& flame = world.button(AllWeapons::Flamethrower);
  p.fireCounted(AllWeapons::Flamethrower);  // 59 left, clip 49
  EXPECT_FLOAT_EQ(flame.barFill()->fillAmount, 49.f / 50.f);
  EXPECT_FALSE(flame.isFlameReloaded);
  p.currentClip = 50;  // reloaded, with 59 left: the bar shows the clip
  world.event("FlamethrowerGunReload");
  EXPECT_TRUE(flame.isFlameReloaded);
  // Fifteen shots take the rounds from 59 to 44 and the clip from 50 to 35. The bar is measured
  // against the clip of 50, so it reads 35 / 50 and not 44 / 50.
  for (int i = 0; i < 15; ++i) p.fireCounted(AllWeapons::Flamethrower);  // 44 left, clip 35
  EXPECT_FLOAT_EQ(flame.barFill()->fillAmount, 35.f / 50.f);
}

// A gift for a flamethrower with an empty clip, given while another weapon is in hand, asks
// for its reload; otherwise it could never fire the shot that asks for one.
TEST(AutomaticFire, GiftForAnEmptyFlamethrowerInTheBagLetsItReloadWhenTakenUp) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Flamethrower, "Weapon5Ammo", 50);
  world.build();
  world.choose(AllWeapons::Flamethrower);
  PlayerController& p = world.player();
  // Six seconds must use up all 50 rounds; the two assertions below stop the test if stock or clip
  // is not empty, as the gift would then prove nothing.
  world.hold(kField, 6.0);
  ASSERT_EQ(p.flamethrowerAmmo, 0);
  ASSERT_EQ(p.currentClip, 0);
  world.choose(AllWeapons::ShotGun);
  WeaponManager& flame = world.button(AllWeapons::Flamethrower);
  flame.RefreshCounter_Gift(100, flame);
  // Asks for the reload after the gift, when there are rounds to load. The flamethrower is still
  // in the bag here, so the refill happens once it is chosen and the figure plays its reload.
  p.IsReloadNeed(AllWeapons::Flamethrower);
  world.choose(AllWeapons::Flamethrower);
  ASSERT_TRUE(world.stepUntil([&] { return p.currentClip == 50; }, 3.0));
  world.hold(kField, 0.5);
  EXPECT_LT(p.flamethrowerAmmo, 100);
}

TEST(AimAndThrow, EachShotTurnsTheArmTowardTheTouch) {
  PlayerWorld world;
  world.build();
  auto* arm = world.battle().arm;
  ASSERT_NE(arm, nullptr);
  const platform::Vec2 target{4.f, 3.f};
  world.tap(target);
  const platform::Vec2 d = target - arm->transform().position().xy();
  // The arm's angle is the direction from its own position to the touch, in degrees, plus its
  // fixed offset. A touch 4 to the right and 3 above the arm would give about 36.87 plus the
  // offset.
  const float expected = std::atan2(d.y, d.x) * platform::kRadToDeg + static_cast<float>(arm->rotationOffset);
  EXPECT_NEAR(arm->transform().eulerZ(), expected, 0.01f);
}

// The trigger column is also the name of the state expected one frame after the throw. The shocker
// and the RPG borrow the shotgun's throw, so backTo is what shows that each returns to its own
// idle state.
TEST(AimAndThrow, ThrowsPlayTheWeaponsOwnStateAndReturnToIt) {
  struct Case {
    AllWeapons weapon;
    const char* ammoKey;
    const char* trigger;
    const char* backTo;
  };
  const Case cases[] = {
      {AllWeapons::ShotGun, nullptr, "Throw_ShotgunState", "ShotGun_Idle"},
      {AllWeapons::Uzi, "Weapon2Ammo", "Throw_UziState", "Uzi_Idle"},
      {AllWeapons::M16, "Weapon3Ammo", "Throw_M16State", "M16_Idle"},
      {AllWeapons::MachineGun, "Weapon4Ammo", "Throw_MachinegunState", "MachineGun_Idle"},
      {AllWeapons::Flamethrower, "Weapon5Ammo", "Throw_FlamethrowerState", "Flamethrower_Idle"},
      {AllWeapons::ElectricShocker, "Weapon7Ammo", "Throw_ShotgunState", "ElectricShocker_Idle"},
      {AllWeapons::RPG, nullptr, "Throw_ShotgunState", "RPG_Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger + std::string(" ") + c.backTo);
    PlayerWorld world;
    // The shotgun is in hand from the start, so it needs neither a slot entry nor a choose().
    if (c.weapon != AllWeapons::ShotGun) inSlot2(world, c.weapon, c.ammoKey, 100);
    world.build();
    if (c.weapon != AllWeapons::ShotGun) world.choose(c.weapon);
    world.player().ThrowExplosive();
    world.frames(1);
    EXPECT_TRUE(world.figure().IsInState(c.trigger)) << world.figure().currentStateName();
    world.step(1.0);
    EXPECT_TRUE(world.figure().IsInState(c.backTo)) << world.figure().currentStateName();
  }
}

TEST(AimAndThrow, DoubleShotgunThrowsWithTheShotgunState) {
  PlayerWorld world;
  // Weapon 6 is put in slot 1 before build(), and the throw follows without a choose().
  world.store.SetInt("Slot1WeaponId", 6);
  world.build();
  world.player().ThrowExplosive();
  world.frames(1);
  EXPECT_TRUE(world.figure().IsInState("Throw_ShotgunState"));
}

TEST(Victory, CelebratesOncePerBattle) {
  PlayerWorld world;
  world.build();
  PlayerController& p = world.player();
  p.VictoryCelebration();
  EXPECT_TRUE(p.celebrating);
  world.frames(1);
  EXPECT_TRUE(world.figure().IsInState("Victory"));
  // The trigger has been used up by the move into Victory, so it reads false again. A second call
  // that set it would show at once, since no frame runs before the last check.
  EXPECT_FALSE(world.figure().GetBool("VictoryT"));
  p.VictoryCelebration();
  EXPECT_FALSE(world.figure().GetBool("VictoryT")) << "a second call sets nothing";
}

TEST(AutomaticFire, SwitchingAwayWhileTheLoopPlaysStopsIt) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::MachineGun, "Weapon4Ammo", 500);
  world.build();
  world.choose(AllWeapons::MachineGun);
  platform::Input::feedPointerDown(PlayerWorld::screenOf(kField));
  world.step(0.3);
  ASSERT_TRUE(deckguard::Services::sound()->machineGunEffectSource->isPlaying());
  // The pointer is still down, so the switch alone must stop the loop; a release would have
  // stopped it anyway and hidden a failure.
  world.button(AllWeapons::ShotGun).button->click();  // a script taps the button while the finger holds
  world.step(0.3);
  EXPECT_FALSE(deckguard::Services::sound()->machineGunEffectSource->isPlaying());
  platform::Input::feedPointerUp(PlayerWorld::screenOf(kField));
  world.frames(1);
}

TEST(AutomaticFire, AFingerHeldOnTheHUDIsNotATrigger) {
  PlayerWorld world;
  inSlot2(world, AllWeapons::Uzi, "Weapon2Ammo", 100);
  world.build();
  world.choose(AllWeapons::Uzi);
  // The Uzi's own button, moved over the field, held down.
  world.button(AllWeapons::Uzi)
      .gameObject()
      .transform()
      .setLocalPosition({PlayerWorld::screenOf(kField).x, PlayerWorld::screenOf(kField).y, 0.f});
  // The Uzi is already in hand, so pressing its button changes no weapon. An unchanged count of
  // 100 therefore means the held finger fired nothing.
  world.hold(kField, 0.5);
  EXPECT_EQ(world.player().uziAmmo, 100);
}

// Auto-fire: a tap latches the trigger of a weapon that fires while held; the next tap, a
// switch or a moment without firing lets go. Off, the release ends the fire.
struct AutoFireWorld {
  // The settings are attached and filled before the world is built, so the option is in place from
  // the start of the battle. With autoFire false no entry is written, which tests the default.
  explicit AutoFireWorld(bool autoFire) {
    platform::SettingsStore::attach(&settings);
    if (autoFire) settings.SetInt("AutoFire", 1);
    inSlot2(world, AllWeapons::Uzi, "Weapon2Ammo", 500);
    world.build();
    world.choose(AllWeapons::Uzi);
  }
  // This body runs before the members are destroyed, so the static SettingsStore is detached while
  // settings still exists.
  ~AutoFireWorld() { platform::SettingsStore::attach(nullptr); }
  AutoFireWorld(const AutoFireWorld&) = delete;
  AutoFireWorld& operator=(const AutoFireWorld&) = delete;
  // Rounds fired over half a second with nothing touched.
  int firedAlone() {
    // Read after the tap has ended, so the difference counts shots made with no finger down. A
    // shot from the tap itself is not included.
    const int before = world.player().uziAmmo;
    world.step(0.5);
    return before - world.player().uziAmmo;
  }
  platform::KeyValueStore settings;
  PlayerWorld world;
};

TEST(AutoFireOption, ATapKeepsAHeldWeaponFiringUntilTheNextTap) {
  AutoFireWorld w(true);
  PlayerController& p = w.world.player();
  w.world.tap(kField);
  EXPECT_TRUE(p.triggerLatched());
  EXPECT_GT(w.firedAlone(), 1) << "the release did not end the fire";
  w.world.tap(kField);
  EXPECT_FALSE(p.triggerLatched());
  EXPECT_EQ(w.firedAlone(), 0);
}

TEST(AutoFireOption, ASwitchOrAStopOfFiringLetsGo) {
  AutoFireWorld w(true);
  PlayerController& p = w.world.player();
  w.world.tap(kField);
  // The latch is dropped while firing is not allowed. Firing is allowed again before the checks,
  // which shows that the weapon does not resume by itself.
  w.world.battle().firingAllowed = false;  // a panel opened
  w.world.frames(3);
  w.world.battle().firingAllowed = true;
  EXPECT_FALSE(p.triggerLatched());
  EXPECT_EQ(w.firedAlone(), 0);

  w.world.tap(kField);
  ASSERT_TRUE(p.triggerLatched());
  // Goes away and back, so the Uzi is in hand again for the last check; a latch that had merely
  // been paused by the switch would fire here.
  w.world.choose(AllWeapons::ShotGun);
  w.world.choose(AllWeapons::Uzi);
  EXPECT_FALSE(p.triggerLatched());
  EXPECT_EQ(w.firedAlone(), 0);
}

TEST(AutoFireOption, OffTheHeldFingerAloneIsTheTrigger) {
  // The Uzi is the same held-fire weapon as in the tests above, so the missing setting alone
  // explains why nothing fires after the release.
  AutoFireWorld w(false);
  w.world.tap(kField);
  EXPECT_FALSE(w.world.player().triggerLatched());
  EXPECT_EQ(w.firedAlone(), 0);
}
