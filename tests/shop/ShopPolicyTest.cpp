// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "foundation/ProgressKeys.h"
#include "shop/EquipSlots.h"
#include "shop/ShopFixtures.h"
#include "shop/ShopInventory.h"
#include "shop/ShopPolicy.h"
#include "shop/ShopWallet.h"

namespace {

namespace keys = deckguard::keys;
using deckguard::ShopCategory;
using deckguard::ShopPolicy;
using deckguard::ShopPurchase;
using platform::ProgressStore;

TEST(ShopPolicy, KnowsItsNames) {
  EXPECT_TRUE(ShopPolicy::named("cheapest-upgrade"));
  EXPECT_TRUE(ShopPolicy::named("none"));
  EXPECT_TRUE(ShopPolicy::named("balanced"));
  EXPECT_TRUE(ShopPolicy::named("newest-gear"));
  EXPECT_FALSE(ShopPolicy::named("richest"));
}

TEST(ShopPolicy, NoneOnlySettlesTheStoreAsTheShopWould) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::TotalCoins, 5000);
  ProgressStore::SetInt(keys::Stage_Arena, 1);
  ProgressStore::SetInt(keys::Stage1ClearLevel, 3);
  const auto catalog = shoptest::gameCatalog();
  EXPECT_TRUE(ShopPolicy::named("none")->visit(catalog).empty());
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 5000);
  EXPECT_EQ(ProgressStore::GetInt(keys::FirstTime), 1);
  EXPECT_TRUE(ProgressStore::GetBool(keys::weaponUnlock(2)));  // unlocked at level 3
  EXPECT_EQ(ProgressStore::GetInt(keys::slotWeaponId(2)), 2);  // and placed
  EXPECT_TRUE(ProgressStore::GetBool(keys::explosiveUnlock(2)));
  EXPECT_EQ(ProgressStore::GetInt(keys::slotExplosiveId(1)), 1);
  EXPECT_EQ(ProgressStore::GetInt(keys::weaponDamage(1)), 20);
}

TEST(ShopPolicy, CheapestUpgradeBuysTheCheapestUsefulThingUntilTheCoinsRunOut) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::TotalCoins, 700);
  ProgressStore::SetInt(keys::Stage_Arena, 1);
  const auto catalog = shoptest::gameCatalog();
  const auto made = ShopPolicy::named("cheapest-upgrade")->visit(catalog);
  ASSERT_FALSE(made.empty());
  // Each purchase was the cheapest on offer when it was made, and the coins add up.
  int spent = 0;
  for (std::size_t i = 1; i < made.size(); ++i) EXPECT_LE(made[i - 1].price, made[i].price);
  for (const ShopPurchase& p : made) spent += p.price;
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 700 - spent);
  // Nothing useful is left that the rest would pay for.
  for (const ShopPurchase& p : ShopPolicy::usefulPurchases(catalog))
    EXPECT_GT(p.price, ProgressStore::GetInt(keys::TotalCoins));
  // The first buys are the dynamite pack (60) and then the shotgun's first clip steps (120).
  EXPECT_EQ(made.front(), (ShopPurchase{ShopCategory::Explosives, 1, ShopPurchase::Kind::Refill, 60}));
  EXPECT_GT(ProgressStore::GetInt(keys::ShotClipSize), 6);
}

TEST(ShopPolicy, WhatItBuysGoesIntoTheLoadout) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::TotalCoins, 4000);
  ProgressStore::SetInt(keys::Stage_Arena, 1);
  const auto catalog = shoptest::gameCatalog();
  const auto made = ShopPolicy::named("cheapest-upgrade")->visit(catalog);
  int bought = 0;
  for (const ShopPurchase& p : made) {
    if (p.kind != ShopPurchase::Kind::Buy || p.category == ShopCategory::Defences) continue;
    ++bought;
    EXPECT_TRUE(deckguard::EquipSlots(p.category).holds(p.id)) << deckguard::rulesOf(p.category).windowName << p.id;
  }
  EXPECT_GT(bought, 0);
}

TEST(ShopPolicy, PaysThroughTheWalletItIsGivenSoTheScreensCountersFollow) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::TotalCoins, 700);
  ProgressStore::SetInt(keys::Stage_Arena, 1);
  const auto catalog = shoptest::gameCatalog();
  deckguard::ShopWallet screenWallet;
  screenWallet.coins = 12345;  // stale: the visit loads it from the store first
  std::vector<int> shown;
  screenWallet.onSaved = [&shown](int coins) { shown.push_back(coins); };
  const auto made = ShopPolicy::named("cheapest-upgrade")->visit(catalog, screenWallet);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(screenWallet.coins, ProgressStore::GetInt(keys::TotalCoins));
  EXPECT_LT(screenWallet.coins, 700);
  ASSERT_EQ(shown.size(), made.size()) << "the counters hear of every purchase";
  EXPECT_EQ(shown.back(), screenWallet.coins);
}

// The slots of a catalogue in order, empty ones left out.
std::vector<int> slotIds(ShopCategory c) {
  const deckguard::EquipSlots slots(c);
  std::vector<int> ids;
  for (int n = 1; n <= slots.slotCount(); ++n) {
    if (slots.filled(n)) ids.push_back(slots.idIn(n));
  }
  return ids;
}

TEST(ShopPolicy, NewestGearFightsWithTheNewestWeaponsAndExplosivesAndBalancedKeepsTheSlots) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::Stage_Arena, 1);
  ProgressStore::SetInt(keys::Stage1ClearLevel, 3);
  const auto catalog = shoptest::gameCatalog();
  ASSERT_TRUE(ShopPolicy::named("none")->visit(catalog).empty());  // the Uzi arrives and is placed
  // Much later every weapon and explosive up to the air strike has arrived: the plain policy
  // and the balanced one keep what the first placements put in the slots, newest-gear takes
  // the newest.
  ProgressStore::SetInt(keys::Stage_Arena, 2);
  ProgressStore::SetInt(keys::Stage1ClearLevel, 32);
  ShopPolicy::named("none")->visit(catalog);
  EXPECT_EQ(slotIds(ShopCategory::Weapons), (std::vector<int>{6, 2, 3}));
  EXPECT_EQ(slotIds(ShopCategory::Explosives), (std::vector<int>{1, 2, 3, 4}));
  ShopPolicy::named("balanced")->visit(catalog);
  EXPECT_EQ(slotIds(ShopCategory::Weapons), (std::vector<int>{6, 2, 3}));
  EXPECT_EQ(slotIds(ShopCategory::Explosives), (std::vector<int>{1, 2, 3, 4}));
  ShopPolicy::named("newest-gear")->visit(catalog);
  // The double shotgun, the RPG and the shocker; the air strike, the skull and the bombastic
  // before the dynamite.
  EXPECT_EQ(slotIds(ShopCategory::Weapons), (std::vector<int>{6, 8, 7}));
  EXPECT_EQ(slotIds(ShopCategory::Explosives), (std::vector<int>{9, 8, 7, 1}));
  // A second visit leaves a settled arrangement as it is.
  ShopPolicy::named("newest-gear")->visit(catalog);
  EXPECT_EQ(slotIds(ShopCategory::Weapons), (std::vector<int>{6, 8, 7}));
  EXPECT_EQ(slotIds(ShopCategory::Explosives), (std::vector<int>{9, 8, 7, 1}));
}

TEST(ShopPolicy, BalancedAndNewestGearBuyAWeaponOutrightOnceTheCoinsCoverItTwice) {
  // Before the Uzi's unlock (level 3), with the Uzi at 600 and the spikes, the cheapest
  // defence for sale, at 900; the shotgun's clip and the dynamite are full, so no refill
  // comes first.
  struct Case {
    int coins;
    bool buysTheUzi;
  };
  for (const Case c : {Case{1199, false}, Case{1200, true}}) {
    for (const std::string_view name : {"balanced", "newest-gear"}) {
      shoptest::FreshStore fresh;
      ProgressStore::SetInt(keys::TotalCoins, c.coins);
      ProgressStore::SetInt(keys::Stage_Arena, 1);
      ProgressStore::SetInt(keys::Stage1ClearLevel, 2);
      const auto catalog = shoptest::gameCatalog();
      ShopPolicy::named("none")->visit(catalog);  // the first-run defaults, then full stocks
      ProgressStore::SetInt(keys::ShotClipSize, 13);
      ProgressStore::SetInt(keys::explosiveAmmo(1), 20);
      ProgressStore::SetInt(keys::explosiveAmmo(2), 20);
      const auto made = ShopPolicy::named(name)->visit(catalog);
      ASSERT_FALSE(made.empty()) << c.coins;
      const ShopPurchase uzi{ShopCategory::Weapons, 2, ShopPurchase::Kind::Buy, 600};
      EXPECT_EQ(made.front() == uzi, c.buysTheUzi) << c.coins;
      for (const ShopPurchase& p : made) {
        if (p.kind == ShopPurchase::Kind::Buy) {
          EXPECT_EQ(p, uzi) << "only the Uzi is covered twice: " << c.coins;
        }
      }
      EXPECT_EQ(ProgressStore::GetInt(keys::slotWeaponId(2)) == 2, c.buysTheUzi) << "bought and placed: " << c.coins;
      // The rest went on the cheapest refills and upgrades of what goes into battle, as the
      // plain policy spends, until nothing useful is affordable.
      for (const ShopPurchase& p : ShopPolicy::usefulPurchases(catalog)) {
        if (p.kind != ShopPurchase::Kind::Buy) {
          EXPECT_GT(p.price, ProgressStore::GetInt(keys::TotalCoins)) << c.coins;
        }
      }
    }
  }
}

TEST(ShopPolicy, BalancedUpgradesTheDefencesThenTheShotgunSlotBeforeCheaperUpgrades) {
  // The shotgun at level 2 (its next upgrade 320), the bomb shooter at level 1 (400), full
  // stocks and nothing the coins cover twice: the plain policy takes a cheaper upgrade first
  // (the dynamite's, 150), newest-gear the shotgun's, balanced the bomb shooter's and then
  // the shotgun's.
  for (const std::string_view name : {"cheapest-upgrade", "newest-gear", "balanced"}) {
    shoptest::FreshStore fresh;
    ProgressStore::SetInt(keys::Stage_Arena, 1);
    ProgressStore::SetInt(keys::Stage1ClearLevel, 3);
    const auto catalog = shoptest::gameCatalog();
    ShopPolicy::named("none")->visit(catalog);
    ProgressStore::SetInt(keys::TotalCoins, name == "balanced" ? 720 : 400);
    ProgressStore::SetInt(keys::ShotClipSize, 13);
    ProgressStore::SetInt(keys::weaponUplevel(1), 2);
    ProgressStore::SetInt(keys::weaponAmmo(2), 600);
    for (int id = 1; id <= 3; ++id) ProgressStore::SetInt(keys::explosiveAmmo(id), 20);
    const auto made = ShopPolicy::named(name)->visit(catalog);
    ASSERT_FALSE(made.empty()) << name;
    const ShopPurchase shotgun{ShopCategory::Weapons, 1, ShopPurchase::Kind::Upgrade, 320};
    const ShopPurchase bombShooter{ShopCategory::Defences, 1, ShopPurchase::Kind::Upgrade, 400};
    if (name == "balanced") {
      ASSERT_GE(made.size(), 2u);
      EXPECT_EQ(made[0], bombShooter);
      EXPECT_EQ(made[1], shotgun);
    } else if (name == "newest-gear") {
      EXPECT_EQ(made.front(), shotgun);
    } else {
      EXPECT_EQ(made.front().kind, ShopPurchase::Kind::Upgrade);
      EXPECT_LT(made.front().price, shotgun.price);
    }
  }
}

TEST(ShopPolicy, NewestGearSpendsOnWhatItPutInTheSlots) {
  shoptest::FreshStore fresh;
  ProgressStore::SetInt(keys::TotalCoins, 3000);
  ProgressStore::SetInt(keys::Stage_Arena, 2);
  ProgressStore::SetInt(keys::Stage1ClearLevel, 32);
  const auto catalog = shoptest::gameCatalog();
  const auto made = ShopPolicy::named("newest-gear")->visit(catalog);
  ASSERT_FALSE(made.empty());
  bool newWeapon = false;
  for (const ShopPurchase& p : made) {
    EXPECT_NE(p.kind, ShopPurchase::Kind::Buy) << "everything for sale has arrived by its unlock";
    if (p.category == ShopCategory::Defences) continue;
    EXPECT_TRUE(deckguard::EquipSlots(p.category).holds(p.id)) << deckguard::rulesOf(p.category).windowName << p.id;
    newWeapon = newWeapon || (p.category == ShopCategory::Weapons && (p.id == 7 || p.id == 8));
  }
  EXPECT_TRUE(newWeapon) << "the shocker or the RPG gets ammunition or an upgrade";
}

}  // namespace
