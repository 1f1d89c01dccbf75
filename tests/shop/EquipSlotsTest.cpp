// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/ProgressKeys.h"
#include "shop/EquipSlots.h"
#include "shop/Shop.h"
#include "shop/ShopFixtures.h"
#include "shop/ShopInventory.h"

namespace {

namespace keys = deckguard::keys;
using deckguard::EquipSlots;
using deckguard::Shop;
using deckguard::ShopCatalog;
using deckguard::ShopCategory;
using deckguard::ShopInventory;
using platform::ProgressStore;

// Checks which slot an item lands in when it is placed on a first visit, bought, equipped or
// removed, and what the saved progress holds afterwards. Each test starts from a fresh store with
// the first-run defaults written, then drives the slots directly or through an inventory that
// marks items owned. A slot has two parts, an item id and a filled flag, and several tests turn on
// the two disagreeing. Slot calls answer with the slot number they used, or 0 when they changed no
// slot; first placement answers with the ids it placed.
class EquipSlotsTest : public ::testing::Test {
 protected:
  EquipSlotsTest() { Shop::SetFirstRunDefaults(catalog); }
  ShopInventory inventory(ShopCategory c) { return ShopInventory(c, catalog); }
  // The weapon ids in slots 1 to 3, 0 where a slot's flag is off.
  std::vector<int> weaponSlots() {
    std::vector<int> out;
    for (int n = 1; n <= 3; ++n) out.push_back(weapons.filled(n) ? weapons.idIn(n) : 0);
    return out;
  }

  // Must stay the first member: members are built in this order and the constructor body runs
  // last, so the store is attached before the defaults are written, and it is detached only after
  // the other members are gone.
  shoptest::FreshStore store;
  ShopCatalog catalog = shoptest::gameCatalog();
  EquipSlots weapons{ShopCategory::Weapons};
  EquipSlots explosives{ShopCategory::Explosives};
  EquipSlots defences{ShopCategory::Defences};
};

TEST_F(EquipSlotsTest, ANewGameHoldsTheShotgunInSlotOneWithItsFlagOff) {
  EXPECT_EQ(weapons.idIn(1), 1);
  EXPECT_FALSE(weapons.filled(1));
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 0, 0}));
  // Holding a weapon goes by the id alone, so the shotgun counts as held although its flag is off.
  // That is also why equipping it changes nothing and answers 0.
  EXPECT_TRUE(weapons.holds(1));
  EXPECT_EQ(weapons.equip(1, false), 0);  // nothing to swap with yet
  EXPECT_EQ(weapons.idIn(1), 1);
}

TEST_F(EquipSlotsTest, TheDoubleShotgunReplacesTheShotgunAndEquipSwapsThemBack) {
  ShopInventory w = inventory(ShopCategory::Weapons);
  w.setOwned(6);
  EXPECT_EQ(weapons.placeFirstTime(w), (std::vector<int>{6}));
  EXPECT_EQ(weapons.idIn(1), 6);
  EXPECT_TRUE(weapons.filled(1));
  // The once key has its own numbering, not the weapon id: weapon 6 marks key 3 here, and weapon 2
  // marks key 1 further down.
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponOnce(3)), 1);
  // The shotgun's card now offers Equip, which swaps the two; the double shotgun's swaps back.
  const auto card = w.card(1, 0, weapons);
  EXPECT_TRUE(card->equip);
  EXPECT_EQ(weapons.equip(1, false), 1);
  EXPECT_EQ(weapons.idIn(1), 1);
  EXPECT_EQ(weapons.equip(6, false), 1);
  EXPECT_EQ(weapons.idIn(1), 6);
  // A later visit does not place it again over the player's choice.
  weapons.equip(1, false);
  weapons.placeFirstTime(w);
  EXPECT_EQ(weapons.idIn(1), 1);
}

TEST_F(EquipSlotsTest, BuyingTheDoubleShotgunFillsSlotOneOnlyWhenItsFlagIsOff) {
  EXPECT_EQ(weapons.placeAfterBuying(6, false), 1);
  EXPECT_EQ(weapons.idIn(1), 6);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponOnce(3)), 1);
}

TEST_F(EquipSlotsTest, AThirdWeaponTakesSlotThreeAndTheOneThereLeavesTheLoadout) {
  weapons.placeAfterBuying(2, false);
  weapons.placeAfterBuying(3, false);
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 2, 3}));
  // Slots 2 and 3 are both filled, so weapon 7 overwrites slot 3: {0, 2, 3} becomes {0, 2, 7}, and
  // weapon 3 is in no slot.
  EXPECT_EQ(weapons.equip(7, false), 3);
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 2, 7}));
  EXPECT_FALSE(weapons.holds(3));
  // Buying with both slots filled overwrites slot 3 too.
  EXPECT_EQ(weapons.placeAfterBuying(5, false), 3);
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 2, 5}));
}

TEST_F(EquipSlotsTest, AWeaponThePlayerRemovedIsNotPutBack) {
  ShopInventory w = inventory(ShopCategory::Weapons);
  w.setOwned(2);
  EXPECT_EQ(weapons.placeFirstTime(w), (std::vector<int>{2}));
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(weapons.emptyByControl(1), 2);  // close control 1 is slot 2
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(weapons.placeFirstTime(w).empty());
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 0, 0}));
}

TEST_F(EquipSlotsTest, AFirstPlacementWithNoFreeSlotWaitsForTheNextVisit) {
  weapons.placeAfterBuying(4, false);
  weapons.placeAfterBuying(5, false);
  ShopInventory w = inventory(ShopCategory::Weapons);
  w.setOwned(2);
  EXPECT_TRUE(weapons.placeFirstTime(w).empty());
  // The once mark is written only when the weapon is dealt with. Marking it here, with slots 2 and
  // 3 full, would stop the later call from placing it.
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponOnce(1)), 0);
  weapons.emptyByControl(2);
  EXPECT_EQ(weapons.placeFirstTime(w), (std::vector<int>{2}));
  EXPECT_EQ(weaponSlots(), (std::vector<int>{0, 4, 2}));
}

TEST_F(EquipSlotsTest, ExplosivesFillTheFirstFreeSlotsAndAFifthReplacesTheLast) {
  ShopInventory e = inventory(ShopCategory::Explosives);
  for (int id = 1; id <= 4; ++id) e.setOwned(id);
  EXPECT_EQ(explosives.placeFirstTime(e), (std::vector<int>{1, 2, 3, 4}));
  // All four slots are filled by now, so explosive 7 replaces explosive 4 in slot 4.
  EXPECT_EQ(explosives.placeAfterBuying(7, false), 4);
  EXPECT_EQ(explosives.idIn(4), 7);
  EXPECT_TRUE(explosives.filled(4));
  // Equip with all filled also takes the last slot.
  EXPECT_EQ(explosives.equip(9, false), 4);
  EXPECT_EQ(explosives.idIn(4), 9);
}

TEST_F(EquipSlotsTest, AnExplosiveTheBattleAlreadyListsIsNotPlacedTwice) {
  ProgressStore::SetInt(keys::slotExplosiveId(1), 1);  // the battle's tutorial writes only the id
  ShopInventory e = inventory(ShopCategory::Explosives);
  e.setOwned(1);
  EXPECT_TRUE(explosives.placeFirstTime(e).empty());
  // Finding the id already listed counts as placed: the mark is set though the returned list is
  // empty.
  EXPECT_EQ(ProgressStore::GetInt(keys::explosiveOnce(1)), 1);
  for (int n = 2; n <= 4; ++n) EXPECT_FALSE(explosives.filled(n));
}

TEST_F(EquipSlotsTest, DefenceSlotsTakeHelpersOnlyAndCloseOneAtATime) {
  EXPECT_EQ(defences.placeAfterBuying(3, false), 0);  // spikes: not a helper
  EXPECT_EQ(defences.placeAfterBuying(2, true), 1);
  EXPECT_EQ(defences.placeAfterBuying(4, true), 2);
  EXPECT_EQ(defences.placeAfterBuying(5, true), 2);  // slot 2 is overwritten
  // Defence controls share their slot's number, while weapon control 1 closes slot 2. Closing
  // clears both the flag and the id, and slot 2 keeps its helper without moving up.
  EXPECT_EQ(defences.emptyByControl(1), 1);
  EXPECT_FALSE(defences.filled(1));
  EXPECT_EQ(defences.idIn(1), 0);
  EXPECT_TRUE(defences.filled(2));
  EXPECT_EQ(defences.idIn(2), 5);
  EXPECT_EQ(defences.emptyByControl(3), 0);  // no such control: only a flush
  // A non-helper's card never offers Equip.
  ShopInventory d = inventory(ShopCategory::Defences);
  d.setOwned(3);
  EXPECT_FALSE(d.card(3, 0, defences)->equip);
  d.setOwned(4);
  EXPECT_TRUE(d.card(4, 0, defences)->equip);
}

TEST_F(EquipSlotsTest, TheAnnouncementFliesToTheHighestFilledSlotOfItsRange) {
  EXPECT_EQ(weapons.announcementSlot(3), 0);  // nothing filled
  weapons.placeAfterBuying(2, false);
  weapons.placeAfterBuying(3, false);
  EXPECT_EQ(weapons.announcementSlot(3), 3);
  EXPECT_EQ(weapons.announcementSlot(5), 0);  // above 3: no flight
  explosives.placeAfterBuying(1, false);
  explosives.placeAfterBuying(2, false);
  EXPECT_EQ(explosives.announcementSlot(4), 2);
  EXPECT_EQ(explosives.announcementSlot(5), 0);
  defences.placeAfterBuying(2, true);
  EXPECT_EQ(defences.announcementSlot(6), 1);
}

}  // namespace
