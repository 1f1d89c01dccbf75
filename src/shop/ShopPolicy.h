// SPDX-License-Identifier: MIT
// How the autoplay bot shops between battles, without opening the shop screen: a visit
// settles the store as the screen's opening does (first-run defaults, the damage floor,
// unlocks by progress, first placements in the slots) and then spends coins by a named
// policy through the shop's own rules (ShopInventory, EquipSlots), so every price, limit and
// placement is the one a player meets.
//
// Policies:
// - "none": the visit only settles the store.
// - "cheapest-upgrade": again and again the cheapest useful purchase that the coins allow:
//   an upgrade of something that goes into battle (a weapon or explosive in a slot, an owned
//   defence), a refill of an equipped weapon or explosive below half its cap (a shotgun's
//   bigger clip up to its cap), or an item for sale that is not owned yet, until nothing
//   useful is affordable.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "shop/ShopCategory.h"

namespace deckguard {

class ShopCatalog;
class ShopWallet;

struct ShopPurchase {
  enum class Kind { Refill = 0, Upgrade = 1, Buy = 2 };
  ShopCategory category = ShopCategory::Weapons;
  int id = 0;
  Kind kind = Kind::Upgrade;
  int price = 0;
  bool operator==(const ShopPurchase&) const = default;
};

class ShopPolicy {
 public:
  enum class Kind { None, CheapestUpgrade };
  static constexpr std::string_view kNone = "none";
  static constexpr std::string_view kCheapestUpgrade = "cheapest-upgrade";

  // The policy of that name, or nothing.
  static std::optional<ShopPolicy> named(std::string_view name);
  explicit ShopPolicy(Kind kind) : kind_(kind) {}

  // One visit: settles the store, then spends; returns the purchases in the order made.
  std::vector<ShopPurchase> visit(const ShopCatalog& catalog) const;
  // The same, paying through `wallet` (the shop screen's own, so its counters follow); the
  // wallet is loaded from the store first.
  std::vector<ShopPurchase> visit(const ShopCatalog& catalog, ShopWallet& wallet) const;
  // What the visit's spending would consider now, cheapest first (for tests and logs).
  static std::vector<ShopPurchase> usefulPurchases(const ShopCatalog& catalog);

 private:
  Kind kind_;
};

}  // namespace deckguard
