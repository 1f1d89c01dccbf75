// SPDX-License-Identifier: MIT
#include "shop/ShopPolicy.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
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
constexpr int kDynamite = 1;
constexpr int kWeaponSlots = 2;       // weapon slots 2 and 3, beside the shotgun slot
constexpr int kNewestExplosives = 3;  // beside the dynamite
constexpr int kBuyCover = 2;          // the balanced policy buys what the coins cover this often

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

bool isShotgun(ShopCategory c, int id) {
  return c == ShopCategory::Weapons && (id == kShotgun || id == kDoubleShotgun);
}

// A refill the policies make: a shotgun's clip up to its cap, other ammunition below half.
std::optional<int> wantedRefill(const ShopInventory& inventory, const ShopItem& it) {
  const auto price = inventory.refillPrice(it.id);
  if (!price) return std::nullopt;
  if (isShotgun(inventory.category(), it.id) || inventory.ammo(it.id) * 2 < it.maxAmmo) return price;
  return std::nullopt;
}

// Owned items of a catalogue, newest (highest id) first, leaving out `skip`, at most `most`.
std::vector<int> newestOwned(const ShopInventory& inventory, std::initializer_list<int> skip, int most) {
  std::vector<int> out;
  for (int id = inventory.count(); id >= 1 && static_cast<int>(out.size()) < most; --id) {
    if (std::find(skip.begin(), skip.end(), id) != skip.end()) continue;
    if (inventory.isOwned(id)) out.push_back(id);
  }
  return out;
}

// The cheapest of `candidate` and `best` (the earlier one on a tie).
void keepCheaper(std::optional<ShopPurchase>& best, const ShopPurchase& candidate) {
  if (!best || candidate.price < best->price) best = candidate;
}

}  // namespace

std::optional<ShopPolicy> ShopPolicy::named(std::string_view name) {
  if (name == kNone) return ShopPolicy(Kind::None);
  if (name == kCheapestUpgrade) return ShopPolicy(Kind::CheapestUpgrade);
  if (name == kBalanced) return ShopPolicy(Kind::Balanced);
  if (name == kNewestGear) return ShopPolicy(Kind::NewestGear);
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
      if (const auto price = wantedRefill(inventory, it)) out.push_back({c, it.id, ShopPurchase::Kind::Refill, *price});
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
  if (kind_ == Kind::None) return {};
  if (kind_ == Kind::NewestGear) arrangeSlots(catalog);
  wallet.load();
  std::vector<ShopPurchase> made = spend(catalog, wallet);
  ProgressStore::Flush();
  return made;
}

void ShopPolicy::arrangeSlots(const ShopCatalog& catalog) {
  {
    const ShopInventory weapons(ShopCategory::Weapons, catalog);
    EquipSlots slots(ShopCategory::Weapons);
    if (weapons.isOwned(kDoubleShotgun) && slots.filled(EquipSlots::kShotgunSlot) &&
        slots.idIn(EquipSlots::kShotgunSlot) == kShotgun) {
      slots.equip(kDoubleShotgun, false);
    }
    const std::vector<int> wanted = newestOwned(weapons, {kShotgun, kDoubleShotgun}, kWeaponSlots);
    std::vector<int> held;
    for (int slot = 2; slot <= 1 + kWeaponSlots; ++slot) {
      if (slots.filled(slot)) held.push_back(slots.idIn(slot));
    }
    if (held != wanted) {
      // The slots' close controls empty slots 2 and 3; equipping fills slot 2, then slot 3.
      slots.emptyByControl(1);
      slots.emptyByControl(2);
      for (const int id : wanted) slots.equip(id, false);
    }
  }
  const ShopInventory explosives(ShopCategory::Explosives, catalog);
  EquipSlots slots(ShopCategory::Explosives);
  std::vector<int> wanted = newestOwned(explosives, {kDynamite}, kNewestExplosives);
  if (explosives.isOwned(kDynamite)) wanted.push_back(kDynamite);
  std::vector<int> held;
  for (int slot = 1; slot <= slots.slotCount(); ++slot) {
    if (slots.filled(slot)) held.push_back(slots.idIn(slot));
  }
  if (held == wanted) return;
  for (int slot = 1; slot <= slots.slotCount(); ++slot) slots.emptyByControl(slot);
  for (const int id : wanted) slots.equip(id, false);  // the first free slot, in order
}

std::optional<ShopPurchase> ShopPolicy::balancedPick(const ShopCatalog& catalog, int coins, bool defencesFirst) {
  const std::vector<ShopPurchase> useful = usefulPurchases(catalog);  // cheapest first
  // A refill of what is equipped.
  for (const ShopPurchase& p : useful) {
    if (p.kind == ShopPurchase::Kind::Refill && p.price <= coins) return p;
  }
  // A weapon or a defence for sale and not owned yet, bought outright (before its unlock by
  // progress) once the coins cover its price twice over, so the purchase never leaves the
  // loadout without its ammunition and upgrades. Explosives arrive by their unlock.
  std::optional<ShopPurchase> buy;
  for (const ShopCategory c : {ShopCategory::Weapons, ShopCategory::Defences}) {
    const ShopInventory inventory(c, catalog);
    for (const ShopItem& it : catalog.items(c)) {
      if (!inventory.isOwned(it.id) && it.forSale() && it.buyPrice * kBuyCover <= coins)
        keepCheaper(buy, {c, it.id, ShopPurchase::Kind::Buy, it.buyPrice});
    }
  }
  if (buy) return buy;
  // For the balanced policy the defences' upgrades (they act whatever the aim), then the
  // shotgun slot's upgrade (the blast that hits a crowd), then the cheapest upgrade of the rest.
  if (defencesFirst) {
    for (const ShopPurchase& p : useful) {
      if (p.kind == ShopPurchase::Kind::Upgrade && p.category == ShopCategory::Defences && p.price <= coins) return p;
    }
  }
  const int lead = EquipSlots(ShopCategory::Weapons).idIn(EquipSlots::kShotgunSlot);
  for (const ShopPurchase& p : useful) {
    if (p.kind == ShopPurchase::Kind::Upgrade && p.category == ShopCategory::Weapons && p.id == lead) {
      if (p.price <= coins) return p;
      break;
    }
  }
  for (const ShopPurchase& p : useful) {
    if (p.kind == ShopPurchase::Kind::Upgrade && p.price <= coins) return p;
  }
  return std::nullopt;
}

std::vector<ShopPurchase> ShopPolicy::spend(const ShopCatalog& catalog, ShopWallet& wallet) const {
  std::vector<ShopPurchase> made;
  for (;;) {
    std::optional<ShopPurchase> pick;
    if (kind_ == Kind::Balanced || kind_ == Kind::NewestGear) {
      pick = balancedPick(catalog, wallet.coins, kind_ == Kind::Balanced);
    } else {
      const auto options = usefulPurchases(catalog);
      const auto it =
          std::find_if(options.begin(), options.end(), [&](const ShopPurchase& p) { return p.price <= wallet.coins; });
      if (it != options.end()) pick = *it;
    }
    if (!pick) break;
    ShopInventory inventory(pick->category, catalog);
    ShopOutcome outcome = ShopOutcome::Refused;
    switch (pick->kind) {
      case ShopPurchase::Kind::Buy:
        outcome = inventory.buy(pick->id, wallet);
        if (outcome == ShopOutcome::Done) {
          const ShopItem* it = inventory.item(pick->id);
          EquipSlots(pick->category).placeAfterBuying(pick->id, it != nullptr && it->isHelper);
          if (kind_ == Kind::NewestGear) arrangeSlots(catalog);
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
  return made;
}

}  // namespace deckguard
