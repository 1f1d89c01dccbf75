// SPDX-License-Identifier: MIT
// Slots, the starting weapon and switching weapons with their sounds and looks.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace playertest;

namespace {

// Name of the sound clip counted through sounds() to tell a real switch from a tap that changes
// nothing.
constexpr const char* kSwitch = "weapon_switch";

// The base constructor attaches the store before this body runs, so the slots and ammunition are
// saved first and build() comes last to load them. Slot 1 stays unset, so each test starts with
// the shotgun in hand and the Uzi and the electric shocker beside it.
struct Equipped : PlayerWorld {
  Equipped() {
    store.SetInt("Slot2WeaponId", 2);
    store.SetInt("Slot3WeaponId", 7);
    store.SetInt("Weapon2Ammo", 100);
    store.SetInt("Weapon7Ammo", 100);
    build();
  }
};

const platform::Sprite* lookOf(const WeaponManager& w) { return w.buttonImage->sprite; }

}  // namespace

// Slots 2 and 3 stand at x 260 and 420. The weapon in hand shows its pressed sprite; a weapon
// waiting in its slot shows its disabled sprite and hides its magazine.
TEST(WeaponSelection, ButtonsStandInTheirSlotsWithTheWeaponInHandPressed) {
  Equipped world;
  const auto& layout = world.button(AllWeapons::Uzi).button;
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(world.button(AllWeapons::Uzi).gameObject().transform().localPosition().x, 260.f);
  EXPECT_EQ(world.button(AllWeapons::ElectricShocker).gameObject().transform().localPosition().x, 420.f);
  EXPECT_EQ(lookOf(world.button(AllWeapons::ShotGun)), world.button(AllWeapons::ShotGun).button->pressedSprite);
  EXPECT_EQ(lookOf(world.button(AllWeapons::Uzi)), world.button(AllWeapons::Uzi).button->disabledSprite);
  EXPECT_FALSE(world.button(AllWeapons::Uzi).weaponMagazine->activeSelf());
}

TEST(WeaponSelection, SwitchingTakesOverTheWeaponAndKeepsEachClip) {
  Equipped world;
  PlayerController& p = world.player();
  world.tap(kField);  // one shell fired
  ASSERT_EQ(p.currentClip, 5);
  world.step(0.2);  // a switch during the shot's animation does not lock the shotgun

  // choose() clicks and runs a single frame, so the weapon, the player's copied values, the
  // figure's state, the magazines, the button looks and the sound all have to change within it.
  world.choose(AllWeapons::Uzi);
  EXPECT_EQ(world.selection().selectedWeapon, &world.button(AllWeapons::Uzi));
  EXPECT_EQ(world.selection().currentWeapon, &world.button(AllWeapons::Uzi));
  EXPECT_EQ(p.gunName, "Uzi");
  EXPECT_GT(p.fireRate, 0.f);
  EXPECT_EQ(p.damage, 5);
  EXPECT_EQ(p.magazineClip, 30);
  EXPECT_EQ(p.currentClip, 30);
  EXPECT_TRUE(world.figure().IsInState("Uzi_Idle"));
  EXPECT_TRUE(world.button(AllWeapons::Uzi).weaponMagazine->activeSelf());
  EXPECT_FALSE(world.button(AllWeapons::ShotGun).weaponMagazine->activeSelf());
  EXPECT_EQ(lookOf(world.button(AllWeapons::Uzi)), world.button(AllWeapons::Uzi).button->pressedSprite);
  EXPECT_EQ(lookOf(world.button(AllWeapons::ShotGun)), world.button(AllWeapons::ShotGun).button->disabledSprite);
  EXPECT_EQ(world.sounds(kSwitch), 1);
  // The Uzi and the shotgun have separate renderers on the figure, so a switch must turn one on
  // and the other off, or both guns would be drawn.
  const auto* uziGun = world.pieces->figure->find("aim/Uzi")->GetComponent<platform::SpriteRenderer>();
  const auto* shotgun = world.pieces->figure->find("aim/weapon")->GetComponent<platform::SpriteRenderer>();
  EXPECT_TRUE(uziGun->enabled());
  EXPECT_FALSE(shotgun->enabled());

  world.hold(kField, 0.3);
  // The number of rounds fired in 0.3 seconds is not fixed here; it is only required to be below
  // 30, then kept to compare after the next round of switches.
  const int uziClip = p.currentClip;
  ASSERT_LT(uziClip, 30);
  world.choose(AllWeapons::ShotGun);
  EXPECT_EQ(p.currentClip, 5) << "the shotgun kept its clip";
  EXPECT_TRUE(world.figure().IsInState("ShotGun_Idle"));
  // The first switch came during the shot's animation. Another shot, taking the clip from 5 to 4,
  // shows that the shotgun did not come back stuck in that state.
  world.tap(kField);
  EXPECT_EQ(p.currentClip, 4) << "the shotgun fires again";
  world.choose(AllWeapons::Uzi);
  EXPECT_EQ(p.currentClip, uziClip);
}

TEST(WeaponSelection, TappingTheWeaponInHandNeitherSwitchesNorSounds) {
  Equipped world;
  PlayerController& p = world.player();
  world.tap(kField);
  WeaponManager& shotgun = world.button(AllWeapons::ShotGun);
  // Hidden on purpose: choosing the weapon in hand must show its magazine again, though it does
  // nothing else of a switch.
  shotgun.weaponMagazine->SetActive(false);
  world.choose(AllWeapons::ShotGun);
  EXPECT_EQ(world.sounds(kSwitch), 0);
  EXPECT_EQ(p.currentClip, 5);
  EXPECT_TRUE(shotgun.weaponMagazine->activeSelf());
  EXPECT_EQ(lookOf(shotgun), shotgun.button->pressedSprite);
  // The shot's animation must carry on, not be thrown back to idle. Either state is accepted
  // because the figure may have moved from firing to reloading by now.
  EXPECT_TRUE(world.figure().IsInState("ShotGun_Fire") || world.figure().IsInState("ShotGun_Reload"));
}

TEST(WeaponSelection, EachWeaponSetsItsOwnSwitchTrigger) {
  struct Case {
    AllWeapons weapon;
    const char* ammoKey;
    const char* state;
  };
  const Case cases[] = {
      {AllWeapons::M16, "Weapon3Ammo", "M16_Idle"},
      {AllWeapons::MachineGun, "Weapon4Ammo", "MachineGun_Idle"},
      {AllWeapons::Flamethrower, "Weapon5Ammo", "Flamethrower_Idle"},
      {AllWeapons::ElectricShocker, "Weapon7Ammo", "ElectricShocker_Idle"},
      {AllWeapons::RPG, "Weapon8Ammo", "RPG_Idle"},
  };
  // A new world for each weapon, because slot 2 and the saved ammunition are read when the battle
  // is built.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    PlayerWorld world;
    world.store.SetInt("Slot2WeaponId", deckguard::weaponId(c.weapon));
    world.store.SetInt(c.ammoKey, 100);
    world.build();
    world.choose(c.weapon);
    EXPECT_TRUE(world.figure().IsInState(c.state)) << world.figure().currentStateName();
    EXPECT_EQ(world.player().gunName, deckguard::weaponName(c.weapon));
    // Switching back checks the shotgun's own trigger as well, from each of the five other
    // weapons' idle states.
    world.choose(AllWeapons::ShotGun);
    EXPECT_TRUE(world.figure().IsInState("ShotGun_Idle")) << world.figure().currentStateName();
  }
}

TEST(WeaponSelection, ButtonsAreTappedThroughTheirHandler) {
  Equipped world;
  // Every weapon button is named by its weapon id.
  EXPECT_EQ(platform::Button::findByHandler("Weapon2"), world.button(AllWeapons::Uzi).button);
  // The M16's button object exists but is inactive, and the lookup by handler does not return it.
  EXPECT_EQ(platform::Button::findByHandler("Weapon3"), nullptr) << "not equipped";
  // The button's local position is fed to the pointer as it is, unlike world.tap(), which first
  // converts a point of the field to the screen.
  const platform::Vec2 at = platform::Button::findByHandler("Weapon7")->gameObject().transform().localPosition().xy();
  platform::Input::feedPointerDown(at);
  // A frame between press and release lets the UI see them as two events, so the tap goes through
  // real input and not through click() as choose() does.
  world.frames(1);
  platform::Input::feedPointerUp(at);
  world.frames(2);
  EXPECT_EQ(world.player().gunName, "ElectricShocker");
  EXPECT_EQ(world.player().currentClip, 50);
}
