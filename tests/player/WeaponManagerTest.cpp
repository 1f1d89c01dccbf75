// SPDX-License-Identifier: MIT
// Loading the weapons, their magazine icons and bars, partial refills and ammunition gifts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "PlayerWorld.h"
#include "context/FakeParts.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace playertest;

namespace {

// Call this before build(), which is when the weapons are loaded from the slots. Slot 1 is left
// unset, so the battle still starts with the shotgun.
void equip(platform::KeyValueStore& store, AllWeapons two, AllWeapons three) {
  store.SetInt("Slot2WeaponId", deckguard::weaponId(two));
  store.SetInt("Slot3WeaponId", deckguard::weaponId(three));
}

}  // namespace

TEST(WeaponLoading, UziWithTwelveRoundsShowsTwelveOfThirtyIcons) {
  PlayerWorld world;
  equip(world.store, AllWeapons::Uzi, AllWeapons::M16);
  world.store.SetInt("Weapon2Ammo", 12);
  world.store.SetInt("Weapon3Ammo", 100);
  world.build();
  WeaponManager& uzi = world.button(AllWeapons::Uzi);
  EXPECT_EQ(uzi.magazineClip, 30);
  // The clip counts as full although just 12 rounds are left; the icons and the counter are what
  // show the shortage. With 30 icons and 12 rounds, 18 are emptied.
  EXPECT_EQ(uzi.currentClip, 30);
  ASSERT_EQ(uzi.bulletList.size(), 30u);
  EXPECT_EQ(uzi.visibleIcons(), 12);
  EXPECT_EQ(uzi.emptiedIcons, 18);
  // Icons empty from index 0 upwards, so 0 to 17 are off and 18 to 29 are on. The pair 17 and 18
  // pins the exact border, which the count of visible icons alone would not.
  EXPECT_TRUE(uzi.bulletList[18]->enabled());
  EXPECT_FALSE(uzi.bulletList[17]->enabled());
  EXPECT_EQ(uzi.bulletCountText->text(), "12");
  // Icons are laid out in rows: no two share a place.
  EXPECT_NE(uzi.bulletList[0]->gameObject().parent()->transform().localPosition(),
            uzi.bulletList[1]->gameObject().parent()->transform().localPosition());
  WeaponManager& m16 = world.button(AllWeapons::M16);
  // 100 rounds are more than the clip of 28, so the icons stop at the clip size and none is
  // emptied.
  EXPECT_EQ(m16.visibleIcons(), 28);
  EXPECT_EQ(m16.emptiedIcons, 0);
}

TEST(WeaponLoading, DamageAndClipSizesComeFromTheSavedProgressOrTheirDefaults) {
  struct Case {
    const char* key;
    int stored;  // 0: absent
    AllWeapons weapon;
    int damage;
    int clip;
  };
  // Each key is tried absent, for the default, or with a saved value. A saved value must change
  // its own field only: ShotClipSize 9 gives a clip of 9 and leaves the damage at 20.
  const Case cases[] = {
      {"Weapon1Damage", 0, AllWeapons::ShotGun, 20, 6}, {"Weapon1Damage", 35, AllWeapons::ShotGun, 35, 6},
      {"ShotClipSize", 9, AllWeapons::ShotGun, 20, 9},  {"Weapon2Damage", 0, AllWeapons::Uzi, 5, 30},
      {"Weapon2Damage", 8, AllWeapons::Uzi, 8, 30},     {"Weapon3Damage", 0, AllWeapons::M16, 5, 28},
      {"Weapon8Damage", 0, AllWeapons::RPG, 20, 10},    {"Weapon7Damage", 12, AllWeapons::ElectricShocker, 12, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
    PlayerWorld world;
    // A 0 in the table means the key is never written, which is how the default is reached.
    // Writing 0 is a different case, covered by the clamping test below.
    if (c.stored != 0) world.store.SetInt(c.key, c.stored);
    // The shotgun is in slot 1 without any saved slot; another weapon has to be equipped, or its
    // button is not part of the battle.
    if (c.weapon != AllWeapons::ShotGun) world.store.SetInt("Slot2WeaponId", deckguard::weaponId(c.weapon));
    world.build();
    WeaponManager& w = world.button(c.weapon);
    EXPECT_EQ(w.damage, c.damage);
    EXPECT_EQ(w.magazineClip, c.clip);
  }
}

// Values from a damaged or edited save are clamped as they are read: a shotgun clip stays
// between one shell and the most the shop sells, damage and ammunition never go below 0.
TEST(WeaponLoading, SavedValuesOutsideTheirRangeAreClampedWhenRead) {
  struct Case {
    const char* key;
    int stored;
    AllWeapons weapon;
    int damage;
    int clip;
    int ammo;  // the player's count; -1: a weapon without one
  };
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  // Clips end between 1 and a top of 13 shells for the shotgun or 17 for the double one, so 0 and
  // -4 both give 1. The machine gun's clip is its ammunition, so -7 rounds become 0 and the clip
  // is 0 as well.
  const Case cases[] = {
      {"ShotClipSize", kTop, AllWeapons::ShotGun, 20, 13, -1},
      {"ShotClipSize", 100000, AllWeapons::ShotGun, 20, 13, -1},
      {"ShotClipSize", 0, AllWeapons::ShotGun, 20, 1, -1},
      {"ShotClipSize", -4, AllWeapons::ShotGun, 20, 1, -1},
      {"DoubleShotClipSize", kTop, AllWeapons::DoubleShotGun, 20, 17, -1},
      {"DoubleShotClipSize", 0, AllWeapons::DoubleShotGun, 20, 1, -1},
      {"Weapon1Damage", -50, AllWeapons::ShotGun, 0, 6, -1},
      {"Weapon2Ammo", -7, AllWeapons::Uzi, 5, 30, 0},
      {"Weapon4Ammo", -7, AllWeapons::MachineGun, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
    PlayerWorld world;
    // Written without a check for 0, since a stored 0 is itself a case here and must not be taken
    // for an absent key.
    world.store.SetInt(c.key, c.stored);
    // The double shotgun goes into slot 1, the slot that holds a shotgun; the other weapons go
    // into slot 2.
    if (c.weapon == AllWeapons::DoubleShotGun) {
      world.store.SetInt("Slot1WeaponId", deckguard::weaponId(c.weapon));
    } else if (c.weapon != AllWeapons::ShotGun) {
      world.store.SetInt("Slot2WeaponId", deckguard::weaponId(c.weapon));
    }
    world.build();
    WeaponManager& w = world.button(c.weapon);
    EXPECT_EQ(w.damage, c.damage);
    EXPECT_EQ(w.magazineClip, c.clip);
    EXPECT_EQ(w.currentClip, c.clip);
    // The machine gun shows a bar and has no icons, so its empty list is passed over. For the
    // others this proves that a huge saved clip, such as 100000, does not create that many icons.
    if (w.magazineBullet != nullptr && !w.bulletList.empty()) {
      EXPECT_EQ(static_cast<int>(w.bulletList.size()), c.clip) << "one icon per shell";
    }
    if (c.weapon == AllWeapons::Uzi) {
      EXPECT_EQ(world.player().uziAmmo, c.ammo);
    } else if (c.weapon == AllWeapons::MachineGun) {
      EXPECT_EQ(world.player().machineGunAmmo, c.ammo);
    }
  }
}

TEST(WeaponLoading, DoubleShotgunInSlotOneStartsTheBattleWithItsLook) {
  PlayerWorld world;
  world.store.SetInt("Slot1WeaponId", 6);
  world.build();
  EXPECT_EQ(world.selection().selectedWeapon, &world.button(AllWeapons::DoubleShotGun));
  EXPECT_EQ(world.player().gunName, "DoubleShotGun");
  EXPECT_EQ(world.player().currentClip, 8);
  EXPECT_TRUE(world.button(AllWeapons::DoubleShotGun).gameObject().activeSelf());
  EXPECT_FALSE(world.button(AllWeapons::ShotGun).gameObject().activeSelf());
  // Both shotguns are drawn by the same "aim/weapon" renderer, so the sprite, not the renderer,
  // tells which one the figure holds.
  const auto* gun = world.pieces->figure->find("aim/weapon")->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(gun->sprite(), platform::SpriteLibrary::find("player/weapons/double_shotgun"));
}

TEST(WeaponLoading, OnlyTheSlotsWeaponsAreShownAndAnUnknownIdIsSkipped) {
  PlayerWorld world;
  world.store.SetInt("Slot2WeaponId", 5);
  // 12 is above the last weapon id, so slot 3 stays empty while slots 1 and 2 load as usual.
  world.store.SetInt("Slot3WeaponId", 12);
  world.build();
  for (int id = 1; id <= deckguard::kWeaponCount; ++id) {
    SCOPED_TRACE(id);
    // Weapons outside the slots still have a button object that can be looked up; it is merely
    // inactive.
    EXPECT_EQ(world.button(static_cast<AllWeapons>(id)).gameObject().activeSelf(), id == 1 || id == 5);
  }
  EXPECT_EQ(world.player().gunName, "ShotGun");
}

TEST(WeaponLoading, BarsShowTheClipOrWhatIsLeftOfIt) {
  PlayerWorld world;
  equip(world.store, AllWeapons::Flamethrower, AllWeapons::MachineGun);
  world.store.SetInt("Weapon5Ammo", 30);
  world.store.SetInt("Weapon4Ammo", 250);
  world.build();
  WeaponManager& flame = world.button(AllWeapons::Flamethrower);
  EXPECT_EQ(flame.magazineClip, 50);
  // Unlike the Uzi's, the flamethrower's clip starts at the rounds left, 30 of 50, and the bar
  // shows 30 / 50 = 0.6.
  EXPECT_EQ(flame.currentClip, 30);
  EXPECT_TRUE(flame.isFlameReloaded);
  EXPECT_FLOAT_EQ(flame.barFill()->fillAmount, 0.6f);
  WeaponManager& machine = world.button(AllWeapons::MachineGun);
  EXPECT_EQ(machine.magazineClip, 250);
  // The machine gun's bar is measured against the catalogue's fullAt of 1000, not against its
  // clip: 250 / 1000 = 0.25. Measured against the clip, it would always start full.
  EXPECT_FLOAT_EQ(machine.barFill()->fillAmount, 0.25f);
  EXPECT_TRUE(machine.bulletList.empty());
}

TEST(WeaponMagazine, IconsEmptyFromTheFrontAndRefillOneShellAtATime) {
  PlayerWorld world;
  world.build();
  WeaponManager& shotgun = world.button(AllWeapons::ShotGun);
  ASSERT_EQ(shotgun.visibleIcons(), 6);
  for (int i = 0; i < 8; ++i) shotgun.RemoveMagazineBullet();  // two past the last only count
  EXPECT_EQ(shotgun.visibleIcons(), 0);
  EXPECT_EQ(shotgun.emptiedIcons, 8);
  // The count stands at 8 with six icons, so the first two calls only bring it to 7 and then 6.
  // The third brings it to 5 and lights the last icon, index 5. Refills therefore have to make up
  // for removals past the end before anything shows.
  for (int i = 0; i < 3; ++i) shotgun.AddMagazineBullet();
  EXPECT_EQ(shotgun.emptiedIcons, 5);
  EXPECT_EQ(shotgun.visibleIcons(), 1);
  EXPECT_TRUE(shotgun.bulletList[5]->enabled());
  for (int i = 0; i < 10; ++i) shotgun.AddMagazineBullet();  // never below the first icon
  EXPECT_EQ(shotgun.emptiedIcons, 0);
  EXPECT_EQ(shotgun.visibleIcons(), 6);
}

// A whole-clip refresh shows what the refilled clip can fire: all of it, or the rounds left.
TEST(WeaponMagazine, WholeClipRefreshStopsAtTheRoundsLeft) {
  struct Case {
    int ammo;        // left after the refill
    int clipBefore;  // currentClip before the reload
    int emptied;     // icons emptied before
    int visible;
  };
  // The visible count is the smaller of the rounds left and the clip of 30, whatever the clip and
  // icons were before. In the row {10, 20, 30, 10}, the 20 still in the clip plays no part: 10
  // icons light and 20 stay emptied.
  const Case cases[] = {
      {100, 5, 25, 30},                    // a whole clip is left
      {20, 15, 15, 20},                    // fewer than a clip: the refill stops early
      {30, 0, 30, 30},  {10, 20, 30, 10},  // a gift after the ammunition ran out with rounds still in the clip
      {0, 20, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ammo);
    PlayerWorld world;
    world.store.SetInt("Slot2WeaponId", 2);
    world.store.SetInt("Weapon2Ammo", 100);
    world.build();
    WeaponManager& uzi = world.button(AllWeapons::Uzi);
    // Building with 100 rounds lights all 30 icons, so this loop sets the exact number emptied.
    // The ammunition and clip are then written directly, which reaches each state without firing
    // or waiting for a reload.
    for (int i = 0; i < c.emptied; ++i) uzi.RemoveMagazineBullet();
    world.player().uziAmmo = c.ammo;
    uzi.currentClip = c.clipBefore;
    uzi.FullMagazineReload();
    EXPECT_EQ(uzi.visibleIcons(), c.visible);
    EXPECT_EQ(uzi.emptiedIcons, 30 - c.visible);
  }
}

TEST(WeaponGift, CountedWeaponsGainSaveAndShowTheirAmmunition) {
  PlayerWorld world;
  equip(world.store, AllWeapons::Uzi, AllWeapons::ElectricShocker);
  world.store.SetInt("Weapon2Ammo", 0);
  world.store.SetInt("Weapon7Ammo", 0);
  world.build();
  int pops = 0;
  // Created before the first gift so that both gifts are counted; the fake's pop callback only
  // adds to the counter.
  fakes::Popups popups(world.battle());
  popups.pop = [&pops](platform::GameObject&) { ++pops; };
  WeaponManager& uzi = world.button(AllWeapons::Uzi);
  EXPECT_EQ(uzi.visibleIcons(), 0);
  ASSERT_NE(uzi.gunPicture, nullptr);
  EXPECT_EQ(uzi.bulletCountText->color, WeaponManager::kEmptyCounter) << "an empty weapon's count is red";
  EXPECT_EQ(uzi.gunPicture->color, WeaponManager::kEmptyGun) << "and its gun dimmed";
  // One gift has to update the player's count, the saved value, the counter text, the icons and
  // both colours, so each is checked on its own below.
  uzi.RefreshCounter_Gift(50, uzi);
  EXPECT_EQ(uzi.bulletCountText->color, platform::Color::white());
  EXPECT_EQ(uzi.gunPicture->color, platform::Color::white());
  EXPECT_EQ(world.player().uziAmmo, 50);
  EXPECT_EQ(world.store.GetInt("Weapon2Ammo"), 50);
  // GetInt alone could be satisfied by a value not yet written out; a dirty count of 0 shows that
  // nothing is still pending.
  EXPECT_EQ(world.store.dirtyCount(), 0u) << "a gift is made durable at once";
  EXPECT_EQ(uzi.bulletCountText->text(), "50");
  // The gift of 50 is more than a clip, so the icons stop at 30 while the counter shows all 50.
  EXPECT_EQ(uzi.visibleIcons(), 30);

  WeaponManager& shocker = world.button(AllWeapons::ElectricShocker);
  shocker.RefreshCounter_Gift(20, shocker);
  EXPECT_EQ(world.player().electricShockerAmmo, 20);
  // 20 rounds in a clip of 50 fill the bar to 0.4.
  EXPECT_FLOAT_EQ(shocker.barFill()->fillAmount, 0.4f);
  EXPECT_EQ(pops, 2);
}

TEST(WeaponGift, ShotgunGainsNothingButStillPops) {
  PlayerWorld world;
  world.build();
  int pops = 0;
  fakes::Popups popups(world.battle());
  popups.pop = [&pops](platform::GameObject&) { ++pops; };
  WeaponManager& shotgun = world.button(AllWeapons::ShotGun);
  // A copy of the whole store, so a change to any key is noticed, not just to one the test names.
  const auto before = world.store.values();
  shotgun.RefreshCounter_Gift(10, shotgun);
  EXPECT_EQ(world.store.values(), before);
  EXPECT_EQ(shotgun.magazineClip, 6);
  EXPECT_EQ(shotgun.visibleIcons(), 6);
  EXPECT_EQ(pops, 1);
}

TEST(WeaponGift, RocketGiftAtZeroAsksForAReloadBeforeTheCountGrows) {
  PlayerWorld world;
  world.store.SetInt("Slot2WeaponId", 8);
  world.build();
  // Emptied on the player after build(), so the gift finds the count at 0. The reload flag is
  // checked next, to show that the gift raises it and not this assignment.
  world.player().rocketAmmo = 0;
  WeaponManager& rpg = world.button(AllWeapons::RPG);
  ASSERT_FALSE(world.figure().GetBool("isReloadNeeded_RPG"));
  rpg.RefreshCounter_Gift(3, rpg);
  EXPECT_TRUE(world.figure().GetBool("isReloadNeeded_RPG"));
  EXPECT_EQ(world.player().rocketAmmo, 3);
  EXPECT_EQ(world.store.GetInt("Weapon8Ammo"), 3);
  EXPECT_EQ(rpg.bulletCountText->text(), "3");

  // With rockets left a gift leaves the reload flag alone.
  world.figure().SetBool("isReloadNeeded_RPG", false);
  // The count is 3 before this gift, so the flag that was just cleared has to stay false.
  rpg.RefreshCounter_Gift(3, rpg);
  EXPECT_FALSE(world.figure().GetBool("isReloadNeeded_RPG"));
}

TEST(WeaponLoading, SlotOneAlwaysHoldsAShotgun) {
  // 0 names no weapon and 3 is the M16, which does not belong in this slot; both fall back to the
  // plain shotgun. 6, the double shotgun, is kept.
  for (const int stored : {0, 3, 6}) {
    SCOPED_TRACE(stored);
    PlayerWorld world;
    world.store.SetInt("Slot1WeaponId", stored);
    world.build();
    const AllWeapons expected = stored == 6 ? AllWeapons::DoubleShotGun : AllWeapons::ShotGun;
    EXPECT_EQ(world.player().gunInHand(), expected);
    EXPECT_TRUE(world.button(expected).gameObject().activeSelf());
    EXPECT_GT(world.player().currentClip, 0) << "the starting shotgun is loaded";
    // Firing proves that the fallback weapon can be used and not just shown. The tap runs four
    // frames in all, and the player must still be firing at the end of them.
    world.tap(kField);
    EXPECT_TRUE(world.player().isFiring);
  }
}
