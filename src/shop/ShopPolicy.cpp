// SPDX-License-Identifier: MIT
#include "shop/ShopPolicy.h"

#include <algorithm>
#include <tuple>

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"
#include "shop/EquipSlots.h"
#include "shop/Shop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopInventory.h"
#include "shop/ShopWallet.h"

namespace deckguard {

namespace {

using platform::ProgressStore;

constexpr int kShotgun = 1;
constexpr int kDoubleShotgun = 6;

// Settles the store as the shop screen's opening does.
void settle(const ShopCatalog& catalog) {
  Shop::SetFirstRunDefaults(catalog);
  for (const ShopCategory c : kShopCategories) {
    ShopInventory inventory(c, catalog);
    inventory.applyDamageFloor();
    for (const int id : inventory.dueForUnlock()) inventory.setOwned(id);
    EquipSlots(c).placeFirstTime(inventory);
  }
  ProgressStore::Flush();
}

bool inBattle(const ShopInventory& inventory, const EquipSlots& slots, int id) {
  if (!inventory.isOwned(id)) return false;
  if (inventory.category() == ShopCategory::Defences) return true;
  return slots.holds(id);
}

}  // namespace

std::optional<ShopPolicy> ShopPolicy::named(std::string_view name) {
  if (name == kNone) return ShopPolicy(Kind::None);
  if (name == kCheapestUpgrade) return ShopPolicy(Kind::CheapestUpgrade);
  return std::nullopt;
}

std::vector<ShopPurchase> ShopPolicy::usefulPurchases(const ShopCatalog& catalog) {
  std::vector<ShopPurchase> out;
  for (const ShopCategory c : kShopCategories) {
    const ShopInventory inventory(c, catalog);
    const EquipSlots slots(c);
    for (const ShopItem& it : catalog.items(c)) {
      if (!inventory.isOwned(it.id)) {
        if (it.forSale()) out.push_back({c, it.id, ShopPurchase::Kind::Buy, it.buyPrice});
        continue;
      }
      if (!inBattle(inventory, slots, it.id)) continue;
      if (const auto price = inventory.upgradePrice(it.id))
        out.push_back({c, it.id, ShopPurchase::Kind::Upgrade, *price});
      if (const auto price = inventory.refillPrice(it.id)) {
        const bool shotgun = c == ShopCategory::Weapons && (it.id == kShotgun || it.id == kDoubleShotgun);
        if (shotgun || inventory.ammo(it.id) * 2 < it.maxAmmo)
          out.push_back({c, it.id, ShopPurchase::Kind::Refill, *price});
      }
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const ShopPurchase& a, const ShopPurchase& b) {
    return std::tuple(a.price, static_cast<int>(a.kind), static_cast<int>(a.category), a.id) <
           std::tuple(b.price, static_cast<int>(b.kind), static_cast<int>(b.category), b.id);
  });
  return out;
}

std::vector<ShopPurchase> ShopPolicy::visit(const ShopCatalog& catalog) const {
  ShopWallet wallet;
  return visit(catalog, wallet);
}

std::vector<ShopPurchase> ShopPolicy::visit(const ShopCatalog& catalog, ShopWallet& wallet) const {
  settle(catalog);
  std::vector<ShopPurchase> made;
  if (kind_ == Kind::None) return made;
  wallet.load();
  for (;;) {
    const auto options = usefulPurchases(catalog);
    const auto pick =
        std::find_if(options.begin(), options.end(), [&](const ShopPurchase& p) { return p.price <= wallet.coins; });
    if (pick == options.end()) break;
    ShopInventory inventory(pick->category, catalog);
    ShopOutcome outcome = ShopOutcome::Refused;
    switch (pick->kind) {
      case ShopPurchase::Kind::Buy:
        outcome = inventory.buy(pick->id, wallet);
        if (outcome == ShopOutcome::Done) {
          const ShopItem* it = inventory.item(pick->id);
          EquipSlots(pick->category).placeAfterBuying(pick->id, it != nullptr && it->isHelper);
        }
        break;
      case ShopPurchase::Kind::Upgrade:
        outcome = inventory.upgrade(pick->id, wallet);
        break;
      case ShopPurchase::Kind::Refill:
        outcome = inventory.refill(pick->id, wallet);
        break;
    }
    if (outcome != ShopOutcome::Done) break;  // the rules refused what the list offered: stop, never loop
    made.push_back(*pick);
  }
  ProgressStore::Flush();
  return made;
}

}  // namespace deckguard
