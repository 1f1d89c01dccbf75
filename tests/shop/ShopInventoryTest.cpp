// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/ProgressKeys.h"
#include "shop/EquipSlots.h"
#include "shop/Shop.h"
#include "shop/ShopFixtures.h"
#include "shop/ShopInventory.h"
#include "shop/ShopWallet.h"

namespace {

namespace keys = deckguard::keys;
using deckguard::EquipSlots;
using deckguard::Shop;
using deckguard::ShopCatalog;
using deckguard::ShopCategory;
using deckguard::ShopInventory;
using deckguard::ShopOutcome;
using deckguard::ShopWallet;
using platform::ProgressStore;

// Checks what the shop does to saved progress and coins: first-visit defaults, the damage floor,
// upgrades, refills, purchases, unlocking and the card that shows the result. A visit prepares the
// store, the catalogue and the wallet; an inventory for one category then acts on them, taking the
// wallet for anything that costs coins. Tests compare the returned outcome with the stored keys,
// the wallet and the card, since a refused action must leave the first two as they were. Item
// state lives in the store, so a test can set a key directly and the next call sees it.
constexpr ShopCategory W = ShopCategory::Weapons;
constexpr ShopCategory E = ShopCategory::Explosives;
constexpr ShopCategory D = ShopCategory::Defences;

// A store after the shop's first visit, with `coins` in the wallet.
struct Visit {
  // The store member is declared first, so it is attached before this body writes anything. The
  // coins are written after the defaults, then loaded, because the wallet keeps its own count and
  // would otherwise not match the store.
  explicit Visit(int coins = 100000, const ShopCatalog& c = shoptest::gameCatalog()) : catalog(c) {
    Shop::SetFirstRunDefaults(catalog);
    for (const ShopCategory category : deckguard::kShopCategories) ShopInventory(category, catalog).applyDamageFloor();
    ProgressStore::SetInt(keys::TotalCoins, coins);
    wallet.load();
  }
  ShopInventory inventory(ShopCategory c) const { return ShopInventory(c, catalog); }
  // Dereferences the lookup without a check, so the id must exist in the category.
  const deckguard::ShopItem& item(ShopCategory c, int id) const { return *catalog.find(c, id); }

  shoptest::FreshStore store;
  ShopCatalog catalog;
  ShopWallet wallet;
};

TEST(ShopFirstVisit, SetsTheDefaultsWhateverWasHeldAndOnlyOnce) {
  shoptest::FreshStore fresh;
  // These values differ from the defaults on purpose: the first visit must overwrite them, here 7
  // potions with 2 and a clip of 11 with 6.
  ProgressStore::SetInt(keys::TotalPotions, 7);
  ProgressStore::SetInt(keys::ShotClipSize, 11);
  ProgressStore::SetInt(keys::weaponUplevel(3), 5);
  const ShopCatalog catalog = shoptest::gameCatalog();
  Shop::SetFirstRunDefaults(catalog);
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalPotions), 2);
  EXPECT_EQ(ProgressStore::GetInt(keys::ShotClipSize), 6);
  EXPECT_EQ(ProgressStore::GetInt(keys::DoubleShotClipSize), 8);
  EXPECT_EQ(ProgressStore::GetInt(keys::slotWeaponId(1)), 1);
  EXPECT_EQ(ProgressStore::GetInt(keys::FirstTime), 1);
  for (const ShopCategory c : deckguard::kShopCategories) {
    for (int id = 1; id <= catalog.count(c); ++id)
      EXPECT_EQ(ProgressStore::GetInt(keys::itemUplevel(deckguard::rulesOf(c).keyPrefix, id)), 1) << id;
  }
  // A second visit keeps what the player has since.
  ProgressStore::SetInt(keys::TotalPotions, 4);
  // The FirstTime key is now 1, so this call leaves the progress alone. Without that guard the 4
  // potions would drop back to 2.
  Shop::SetFirstRunDefaults(catalog);
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalPotions), 4);
}

TEST(ShopFirstVisit, TheDamageFloorRaisesEveryItemToItsDefaultAndKeepsUpgrades) {
  shoptest::FreshStore fresh;
  const ShopCatalog catalog = shoptest::gameCatalog();
  ProgressStore::SetInt(keys::weaponDamage(2), 9);      // upgraded: kept
  ProgressStore::SetInt(keys::explosiveDamage(1), 40);  // below the default: raised
  ProgressStore::SetInt(keys::defenceDamage(5), 60);    // tar: lower is stronger, kept
  ProgressStore::SetInt(keys::defenceDamage(4), 150);   // equal: written again
  // Runs without the first-run defaults, so items with no stored damage get their default too,
  // such as weapon 1 with 20.
  for (const ShopCategory c : deckguard::kShopCategories) ShopInventory(c, catalog).applyDamageFloor();
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponDamage(1)), 20);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponDamage(2)), 9);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponDamage(3)), 5);
  EXPECT_EQ(ProgressStore::GetInt(keys::explosiveDamage(1)), 100);
  EXPECT_EQ(ProgressStore::GetInt(keys::defenceDamage(5)), 60);
  EXPECT_EQ(ProgressStore::GetInt(keys::defenceDamage(4)), 150);
  EXPECT_EQ(ProgressStore::GetInt(keys::defenceDamage(6)), 150);  // the lifebuoy's bonus
  // A tar value above the default (weaker than no upgrade) goes back to the default.
  ProgressStore::SetInt(keys::defenceDamage(5), 95);
  // For tar a smaller number is the better one, so the comparison is reversed: 60 beats the
  // default of 80 and stays, while 95 is worse and is brought back to 80.
  ShopInventory(D, catalog).applyDamageFloor();
  EXPECT_EQ(ProgressStore::GetInt(keys::defenceDamage(5)), 80);
}

TEST(ShopUpgrade, EachLevelCostsItsPriceAndStoresItsDamageUpToLevelSeven) {
  Visit v;
  ShopInventory weapons = v.inventory(W);
  weapons.setOwned(2);
  const auto& uzi = v.item(W, 2);
  // The loop variable is the level before the upgrade, and tables are read at level - 1. At level
  // 1 the upgrade charges price entry 0, stores damage entry 0 and leads to level 2; the sixth
  // uses entry 5 and leads to level 7.
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    const int before = v.wallet.coins;
    ASSERT_EQ(weapons.upgrade(2, v.wallet), ShopOutcome::Done);
    EXPECT_EQ(before - v.wallet.coins, uzi.upgradePrices[static_cast<std::size_t>(level - 1)]);
    EXPECT_EQ(ProgressStore::GetInt(keys::weaponDamage(2)), uzi.upgradeDamage[static_cast<std::size_t>(level - 1)]);
    EXPECT_EQ(ProgressStore::GetInt(keys::weaponUplevel(2)), level + 1);
    // The wallet's count and the stored coins must move together, or a reload would bring back the
    // old amount.
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), v.wallet.coins);
  }
  const auto card = weapons.card(2, v.wallet.coins, EquipSlots(W));
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->upgrade);
  EXPECT_TRUE(card->maxUpgrade);
  EXPECT_FLOAT_EQ(*card->fill, 1.f);
  EXPECT_EQ(card->upgradePrice, uzi.upgradePrices[5]);  // the last price stays on show
  const int coins = v.wallet.coins;
  // Level 7 has no table entry to buy, so the upgrade must be refused before any coins are taken.
  EXPECT_EQ(weapons.upgrade(2, v.wallet), ShopOutcome::Refused);
  EXPECT_EQ(v.wallet.coins, coins);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponUplevel(2)), 7);
}

TEST(ShopUpgrade, ADefenceWithThreeLevelsStopsAtThreeWithTheBarPastFull) {
  Visit v;
  ShopInventory defences = v.inventory(D);
  defences.setOwned(3);  // spikes: 3 levels
  ASSERT_EQ(v.item(D, 3).numberOfUpgrades, 3);
  ASSERT_EQ(defences.upgrade(3, v.wallet), ShopOutcome::Done);
  // The bar grows by 0.338 a level for this defence: 2 × 0.338 is 0.676, and at level 3 it reaches
  // 1.014, slightly over full. Code that draws the bar has to expect a value above 1.
  EXPECT_FLOAT_EQ(*defences.card(3, v.wallet.coins, EquipSlots(D))->fill, 0.676f);
  ASSERT_EQ(defences.upgrade(3, v.wallet), ShopOutcome::Done);
  const int coins = v.wallet.coins;
  EXPECT_EQ(defences.upgrade(3, v.wallet), ShopOutcome::Refused);
  EXPECT_EQ(v.wallet.coins, coins);
  const auto card = defences.card(3, v.wallet.coins, EquipSlots(D));
  EXPECT_EQ(card->level, 3);
  EXPECT_FLOAT_EQ(*card->fill, 1.014f);
  EXPECT_TRUE(card->maxUpgrade);
  EXPECT_FALSE(card->upgrade);
  EXPECT_EQ(card->upgradePrice, v.item(D, 3).upgradePrices[1]);  // entry L - 2 at the top
  EXPECT_EQ(ProgressStore::GetInt(keys::defenceDamage(3)), v.item(D, 3).upgradeDamage[1]);
}

TEST(ShopUpgrade, WithoutEnoughCoinsNothingChanges) {
  for (const ShopCategory c : {E, D}) {
    // Built inside the loop, so each category gets its own store and the previous one is detached
    // before the next is attached.
    Visit v(10);
    ShopInventory inventory = v.inventory(c);
    inventory.setOwned(2);
    // Read before the attempt, because the floor has already stored a default and the check is
    // that this value does not move.
    const int damage = ProgressStore::GetInt(keys::itemDamage(deckguard::rulesOf(c).keyPrefix, 2));
    EXPECT_EQ(inventory.upgrade(2, v.wallet), ShopOutcome::NotEnoughCoins);
    EXPECT_EQ(v.wallet.coins, 10);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 10);
    EXPECT_EQ(inventory.level(2), 1);
    EXPECT_EQ(ProgressStore::GetInt(keys::itemDamage(deckguard::rulesOf(c).keyPrefix, 2)), damage);
    const auto card = inventory.card(2, v.wallet.coins, EquipSlots(c));
    EXPECT_TRUE(card->noCoinsUpgrade);
    EXPECT_FALSE(card->upgrade);
  }
}

TEST(ShopRefill, TheShotgunClipsGrowByOneUpToThirteenAndSeventeen) {
  Visit v;
  ShopInventory weapons = v.inventory(W);
  weapons.setOwned(6);
  struct Case {
    int id;
    std::string_view key;
    int from, to;
  };
  // For these two weapons a refill enlarges the clip instead of adding ammunition. From 6 to 13
  // takes 7 purchases, from 8 to 17 takes 9, each at the same price.
  for (const Case& c : {Case{1, keys::ShotClipSize, 6, 13}, Case{6, keys::DoubleShotClipSize, 8, 17}}) {
    SCOPED_TRACE(c.id);
    const int price = v.item(W, c.id).refillPrice;
    const int before = v.wallet.coins;
    int bought = 0;
    while (weapons.refill(c.id, v.wallet) == ShopOutcome::Done) ++bought;
    EXPECT_EQ(ProgressStore::GetInt(c.key), c.to);
    EXPECT_EQ(bought, c.to - c.from);
    EXPECT_EQ(before - v.wallet.coins, bought * price);
    const auto card = weapons.card(c.id, v.wallet.coins, EquipSlots(W));
    // The loop above also ends when coins run out, so the card's mark and the stored size confirm
    // that the cap was what stopped it.
    EXPECT_TRUE(card->maxClip);
    EXPECT_FALSE(card->biggerClip);
    EXPECT_FALSE(card->buyAmmo);
  }
}

TEST(ShopRefill, AWeaponPackStopsAtTheCapAnExplosivePackIsAddedWhole) {
  // Packs of 10 for the Uzi and the dynamite, one shot below each cap.
  shoptest::CatalogCopy copy([](const std::string& file, nlohmann::json& j) {
    if (file == "weapons.json") j["weapons"][1]["packSize"] = 10;
    if (file == "explosives.json") j["explosives"][0]["packSize"] = 10;
  });
  std::string error;
  const auto catalog = copy.load(error);
  ASSERT_TRUE(catalog) << error;
  Visit v(100000, *catalog);
  ShopInventory weapons = v.inventory(W);
  ShopInventory explosives = v.inventory(E);
  weapons.setOwned(2);
  explosives.setOwned(1);
  const int uziCap = v.item(W, 2).maxAmmo;
  const int dynamiteCap = v.item(E, 1).maxAmmo;
  // One below the cap is where the two rules part. A pack of 10 would bring either item to cap +
  // 9: the weapon is cut back to its cap, the explosive keeps the whole pack.
  ProgressStore::SetInt(keys::weaponAmmo(2), uziCap - 1);
  ProgressStore::SetInt(keys::explosiveAmmo(1), dynamiteCap - 1);
  EXPECT_EQ(weapons.refill(2, v.wallet), ShopOutcome::Done);
  EXPECT_EQ(explosives.refill(1, v.wallet), ShopOutcome::Done);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponAmmo(2)), uziCap);
  EXPECT_EQ(ProgressStore::GetInt(keys::explosiveAmmo(1)), dynamiteCap + 9);
  // At or above the cap: refused, nothing charged.
  const int coins = v.wallet.coins;
  // The test for refusing looks at the amount held before buying, so the weapon at its cap and the
  // explosive 9 above it are both turned down.
  EXPECT_EQ(weapons.refill(2, v.wallet), ShopOutcome::Refused);
  EXPECT_EQ(explosives.refill(1, v.wallet), ShopOutcome::Refused);
  EXPECT_EQ(v.wallet.coins, coins);
  EXPECT_EQ(ProgressStore::GetInt(keys::explosiveAmmo(1)), dynamiteCap + 9);
  EXPECT_TRUE(explosives.card(1, coins, EquipSlots(E))->maxAmmo);
}

TEST(ShopRefill, ShortOfCoinsNothingIsBoughtAndTheCardSaysSo) {
  Visit v(30);
  ShopInventory weapons = v.inventory(W);
  weapons.setOwned(2);
  // Ammunition is well below the cap here, so the shortage of coins is the only obstacle, and the
  // outcome must say so instead of a plain refusal.
  EXPECT_EQ(weapons.refill(2, v.wallet), ShopOutcome::NotEnoughCoins);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponAmmo(2)), 0);
  EXPECT_EQ(v.wallet.coins, 30);
  const auto card = weapons.card(2, 30, EquipSlots(W));
  EXPECT_TRUE(card->noCoinsAmmo);
  EXPECT_FALSE(card->buyAmmo);
}

TEST(ShopBuy, RefusalsChargeNothing) {
  Visit v;
  ShopInventory weapons = v.inventory(W);
  ShopInventory explosives = v.inventory(E);
  ShopInventory defences = v.inventory(D);
  const int coins = v.wallet.coins;
  EXPECT_EQ(weapons.buy(1, v.wallet), ShopOutcome::Refused);      // always owned
  EXPECT_EQ(defences.buy(1, v.wallet), ShopOutcome::Refused);     // arrives by progress only
  EXPECT_EQ(explosives.buy(10, v.wallet), ShopOutcome::Refused);  // coming soon
  // One check covers all three refusals above, since a charge by any of them would lower the
  // count.
  EXPECT_EQ(v.wallet.coins, coins);
  ASSERT_EQ(weapons.buy(2, v.wallet), ShopOutcome::Done);
  EXPECT_EQ(coins - v.wallet.coins, v.item(W, 2).buyPrice);
  // Buying sets the same unlock key that reaching the required level sets, which is why a second
  // purchase is refused as already owned.
  EXPECT_TRUE(ProgressStore::GetBool(keys::weaponUnlock(2)));
  EXPECT_EQ(weapons.buy(2, v.wallet), ShopOutcome::Refused);  // already owned

  // This attaches a second store in place of the first one, so every progress read below sees the
  // poor player's data. The first visit must not be used after this point.
  Visit poor(5);
  EXPECT_EQ(poor.inventory(W).buy(3, poor.wallet), ShopOutcome::NotEnoughCoins);
  EXPECT_FALSE(ProgressStore::GetBool(keys::weaponUnlock(3)));
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 5);
}

TEST(ShopCard, LockedCardsOfferTheBuyControlOrSayComingSoon) {
  Visit v;
  const EquipSlots slots(D);
  const auto bomb = v.inventory(D).card(1, v.wallet.coins, slots);
  EXPECT_TRUE(bomb->buy);
  // Both marks are set together: the card still shows its buy control, though the purchase itself
  // is refused for this item.
  EXPECT_TRUE(bomb->notForSale);
  // The bomb shooter's card shows one more than the catalogue's level, while the weapon's card
  // below shows the catalogue's number unchanged.
  EXPECT_EQ(bomb->unlockLevel, v.item(D, 1).unlockLevel + 1);
  const auto chest = v.inventory(E).card(10, v.wallet.coins, EquipSlots(E));
  EXPECT_TRUE(chest->comingSoon);
  EXPECT_FALSE(chest->buy);
  EXPECT_FALSE(chest->unlockDescription);
  const auto m16 = v.inventory(W).card(3, v.wallet.coins, EquipSlots(W));
  EXPECT_TRUE(m16->buy);
  EXPECT_FALSE(m16->notForSale);
  EXPECT_EQ(m16->buyPrice, v.item(W, 3).buyPrice);
  EXPECT_EQ(m16->unlockLevel, v.item(W, 3).unlockLevel);
}

TEST(ShopCard, AtTheTopWithFewCoinsBothTheMaxAndTheShortMarkShow) {
  Visit v(0);
  ShopInventory weapons = v.inventory(W);
  // Writes the top level straight to the store, which spares six paid upgrades. The marks are
  // worked out independently, so being at the maximum does not hide the lack of coins.
  ProgressStore::SetInt(keys::weaponUplevel(1), 7);
  const auto card = weapons.card(1, 0, EquipSlots(W));
  EXPECT_TRUE(card->maxUpgrade);
  EXPECT_TRUE(card->noCoinsUpgrade);
  EXPECT_TRUE(card->noCoinsClip);
  // The shotgun's card gives its clip size as the ammunition count, here the first-run 6.
  EXPECT_EQ(card->ammoCount, 6);
}

TEST(ShopUnlock, ArenaTwoAndLevelTwentyUnlockEveryItemTheyReach) {
  Visit v;
  ProgressStore::SetInt(keys::Stage1ClearLevel, 20);
  ProgressStore::SetInt(keys::Stage_Arena, 2);
  for (const ShopCategory c : deckguard::kShopCategories) {
    std::vector<int> expected;
    for (const auto& it : v.catalog.items(c)) {
      // The shotgun is owned from the start, so it is never due for unlocking even though it meets
      // the condition below.
      if (c == W && it.id == 1) continue;
      // Arena and level are tested separately and both must be reached. Weapon 7 has the right
      // arena but needs level 24, so level 20 leaves it out.
      if (it.unlockArena <= 2 && it.unlockLevel <= 20) expected.push_back(it.id);
    }
    EXPECT_EQ(v.inventory(c).dueForUnlock(), expected) << deckguard::rulesOf(c).windowName;
  }
  // The card's owned test unlocks on the spot; a later scan has nothing left to announce.
  ShopInventory weapons = v.inventory(W);
  EXPECT_TRUE(weapons.card(2, 0, EquipSlots(W))->owned);
  EXPECT_TRUE(ProgressStore::GetBool(keys::weaponUnlock(2)));
  EXPECT_FALSE(weapons.card(7, 0, EquipSlots(W))->owned);  // arena 2 from level 24
}

}  // namespace
