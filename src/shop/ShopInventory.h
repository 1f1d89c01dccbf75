// SPDX-License-Identifier: MIT
// One catalogue's items as the saved progress holds them, and the shop's rules for one item
// by id: owned or not, the unlock by progress, the upgrade level and its price, buying,
// upgrading and refilling with every limit, the damage floor, and the card that shows it
// all. Every purchase pays through the wallet. The windows' managers (ShopWeapons,
// ShopExplosives, ShopDefences) add the sounds, pictures and tutorial hooks; the autoplay
// policy (ShopPolicy) uses the same rules without a screen.
//
// Keys: prefix + id + "Unlock", "Uplevel", "Damage", "Ammo" (prefix "Weapon", "Explosive",
// "Defence"); the shotguns' clips "ShotClipSize" and "DoubleShotClipSize" stand in for their
// ammunition. Weapon 1 is always owned.
#pragma once

#include <optional>
#include <vector>

#include "shop/ShopCardState.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopCategory.h"

namespace deckguard {

class EquipSlots;
class ShopWallet;

enum class ShopOutcome {
  Done,            // paid and applied
  NotEnoughCoins,  // nothing changed
  Refused,         // not offered (owned, at a limit, not for sale); nothing charged
};

class ShopInventory {
 public:
  // Clip limits of the shotguns' refill, whatever the catalogue's cap says.
  static constexpr int kShotgunClipStop = 12;  // no purchase above this: the clip ends at 13
  static constexpr int kDoubleShotgunClipStop = 16;

  ShopInventory(ShopCategory category, const ShopCatalog& catalog) : category_(category), catalog_(&catalog) {}

  ShopCategory category() const { return category_; }
  int count() const { return catalog_->count(category_); }
  const ShopItem* item(int id) const { return catalog_->find(category_, id); }

  bool isOwned(int id) const;
  void setOwned(int id);
  // "Stage_Arena" has reached the item's arena and "Stage1ClearLevel" its level.
  bool meetsUnlockRule(int id) const;
  // The card's owned test: an item that is not owned but meets the rule is marked owned on
  // the spot (without an announcement).
  bool ownedOrUnlock(int id);
  // Ids the unlock scan announces and unlocks, ascending: not owned, meeting the rule
  // (weapons from 2; the scan leaves explosive 1 to the caller, who unlocks it silently).
  std::vector<int> dueForUnlock() const;

  int level(int id) const;
  int topLevel(int id) const;
  // The price on the card at the item's level.
  int cardPrice(int id) const;
  // The price of the next upgrade, or nothing when the upgrade handler would not accept it.
  std::optional<int> upgradePrice(int id) const;
  // The level bar's fill at `level`, or nothing for a level the bar does not show.
  std::optional<float> fillAt(int id, int level) const;
  // The shots or charges owned; the clip size for the shotguns.
  int ammo(int id) const;
  // What one refill costs, or nothing when none is offered now (at a limit, not owned).
  std::optional<int> refillPrice(int id) const;

  ShopOutcome buy(int id, ShopWallet& wallet);
  ShopOutcome upgrade(int id, ShopWallet& wallet);
  ShopOutcome refill(int id, ShopWallet& wallet);

  // Raises every item's stored damage to its default when it does not exceed it (for a
  // value where lower is stronger: holds it at or below the default, an absent value
  // taking the default).
  void applyDamageFloor() const;

  // The card of item `id`, or nothing for an id outside the catalogue; may mark the item
  // owned (the owned test).
  std::optional<ShopCardState> card(int id, int coins, const EquipSlots& slots);

 private:
  bool isShotgun(int id) const;
  std::string clipKey(int id) const;

  ShopCategory category_;
  const ShopCatalog* catalog_;
};

}  // namespace deckguard
