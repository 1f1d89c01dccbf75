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
// - "balanced": again and again a refill of what is equipped (as the plain policy refills);
//   else a weapon or defence for sale that is not owned yet, bought outright (before its
//   unlock by progress) once the coins cover its price twice over, and placed; else the
//   cheapest upgrade of a defence (defences act whatever the aim); else the upgrade of the
//   weapon in the shotgun slot (the blast that hits a crowd); else the cheapest upgrade of
//   the rest that goes into battle. The slots keep what the shop's own placements put there.
// - "newest-gear": the balanced policy's purchases without the defences first, after it has
//   arranged the slots at every visit: the double shotgun once owned, the two newest weapons
//   in weapon slots 2 and 3, and the three newest explosives before the dynamite (the bot
//   throws from the first slot with a count, so the newest first). It puts every later item
//   of the shop into battle.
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
  enum class Kind { None, CheapestUpgrade, Balanced, NewestGear };
  static constexpr std::string_view kNone = "none";
  static constexpr std::string_view kCheapestUpgrade = "cheapest-upgrade";
  static constexpr std::string_view kBalanced = "balanced";
  static constexpr std::string_view kNewestGear = "newest-gear";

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
  // The newest-gear policy's slots: puts the double shotgun, the two newest weapons and the
  // dynamite with the three newest explosives in place (only where they differ).
  static void arrangeSlots(const ShopCatalog& catalog);
  // The balanced and newest-gear policies' next purchase with `coins` (the defences'
  // upgrades first when `defencesFirst`), or nothing.
  static std::optional<ShopPurchase> balancedPick(const ShopCatalog& catalog, int coins, bool defencesFirst);

 private:
  std::vector<ShopPurchase> spend(const ShopCatalog& catalog, ShopWallet& wallet) const;
  Kind kind_;
};

}  // namespace deckguard
