// SPDX-License-Identifier: MIT
// The shop's three catalogues as content/shop/ describes them (weapons.json, explosives.json,
// defences.json): per item its texts, its upgrade prices and damage table, its refill pack
// and cap, its purchase price, when it unlocks by progress and its pictures. The records
// hold no state: ownership, levels, damage and counts live in the saved progress.
//
// Values that mean the same as a battle value are taken from the battle's content instead of
// being written twice: a weapon's damage before any upgrade is its battle default
// (content/weapons.json), the lifebuoy's is the ship's health bonus (content/defences.json);
// the bomb shooter and the web shooter may not have more levels than the battle knows.
//
// A broken file is refused as a whole with one error naming the file, the item and the field.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shop/ShopCategory.h"

namespace deckguard {

struct ShopItem {
  int id = 0;
  std::string name;
  std::string description;
  std::vector<int> upgradePrices;  // entry L - 1: the price of the upgrade from level L
  std::vector<int> upgradeDamage;  // entry L - 1: the damage that upgrade stores (absolute)
  int defaultDamage = 0;           // before any upgrade; the floor of the stored damage
  bool lowerIsStronger = false;    // upgrades lower the value; it is then a ceiling
  int refillPrice = 0;             // one pack, or one clip step for the shotguns
  int buyPrice = 0;
  int packSize = 0;  // shots or charges per pack; 1 clip step for the shotguns
  int maxAmmo = 0;   // cap of the count; the clip cap for the shotguns
  int unlockArena = 1;
  int unlockLevel = 0;
  int numberOfUpgrades = kTopLevel;  // the highest level
  bool isHelper = false;             // a defence that may sit in a defence slot
  std::string picture;               // sprite of the owned look
  std::string lockedPicture;         // sprite of the locked look: picture + "_locked"

  bool comingSoon() const { return unlockArena >= kComingSoonArena; }
  bool forSale() const { return buyPrice != kNotForSale && !comingSoon(); }
};

class ShopCatalog {
 public:
  // What the catalogue takes from the battle's content.
  struct BattleValues {
    std::array<int, 9> weaponDefaultDamage{0, 20, 5, 5, 5, 5, 20, 5, 20};  // by weapon id
    int lifebuoyBonus = 150;
    int bombShooterLevels = 5;  // bomb templates, one per level
    int webShooterLevels = 4;   // reaches of the web shooter's table
  };

  static constexpr const char* kWeaponsFile = "weapons.json";
  static constexpr const char* kExplosivesFile = "explosives.json";
  static constexpr const char* kDefencesFile = "defences.json";
  static constexpr const char* kLockedSuffix = "_locked";

  // Reads the three files of `folder`; nothing, with `error` naming file, item and field,
  // on any mistake.
  static std::optional<ShopCatalog> load(const std::filesystem::path& folder, const BattleValues& battle,
                                         std::string& error);

  const std::vector<ShopItem>& items(ShopCategory c) const { return items_[static_cast<std::size_t>(c)]; }
  // The item with that id, or nullptr.
  const ShopItem* find(ShopCategory c, int id) const;
  int count(ShopCategory c) const { return static_cast<int>(items(c).size()); }

 private:
  std::array<std::vector<ShopItem>, 3> items_;
};

}  // namespace deckguard
