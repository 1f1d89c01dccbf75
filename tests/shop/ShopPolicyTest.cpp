// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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

}  // namespace
