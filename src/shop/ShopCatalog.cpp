// SPDX-License-Identifier: MIT
#include "shop/ShopCatalog.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string_view>

#include "foundation/ContentJson.h"

namespace deckguard {

namespace {

using content::ContentError;
using content::Fields;

// Reads the three catalogue files into item records and refuses content that breaks the shop's
// rules. load calls readFile per category, which checks the item count and passes the entries to
// readItem; that in turn checks field names, ranges and the upgrade steps, filling some values
// from the battle's. Errors travel as a thrown ContentError up to load, which turns the message
// into its error text and returns nothing. Items are stored in id order, which is what lets find
// work by position.
constexpr int kShotgunId = 1;
constexpr int kDoubleShotgunId = 6;
constexpr int kShotgunClipLimit = 13;  // the refill never grows the clip past these
constexpr int kDoubleShotgunClipLimit = 17;
constexpr int kBombShooterId = 1;
constexpr int kWebShooterId = 2;
constexpr int kLifebuoyId = 6;
// One entry per step between levels, hence one fewer than the levels.
constexpr int kUpgradeEntries = kTopLevel - 1;
constexpr int kFewestDefenceLevels = 3;
constexpr int kMostDefenceLevels = 5;

// Reads a table of exactly the given size. The code after a fail relies on it not returning, as
// the conversions below expect checked values.
std::vector<int> readTable(const Fields& f, std::string_view key, std::size_t entries) {
  const nlohmann::json& array = f.array(key);
  if (array.size() != entries) f.fail(key, fmt::format("must hold {} entries, not {}", entries, array.size()));
  std::vector<int> out;
  for (const auto& v : array) {
    // The type is tested first so that get is not tried on text, and the range is compared as long
    // long before the value is narrowed to int.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kNotForSale)
      f.fail(key, "must hold whole numbers above 0");
    out.push_back(v.get<int>());
  }
  return out;
}

// The default least of 1 refuses zero; callers pass 0 where zero is meaningful, as for
// unlockLevel.
int positive(const Fields& f, std::string_view key, int least = 1) {
  const int v = f.integer(key);
  if (v < least) f.fail(key, fmt::format("must be at least {}", least));
  return v;
}

ShopItem readItem(ShopCategory category, const nlohmann::json& json, const std::string& where, int expectedId,
                  const ShopCatalog::BattleValues& battle) {
  const Fields f(json, where);
  const bool weapons = category == ShopCategory::Weapons;
  const bool defences = category == ShopCategory::Defences;
  // The accepted fields differ by category. A weapon may not list defaultDamage, because that
  // value comes from the battle and a second copy could disagree with it.
  if (weapons) {
    f.onlyKnown({"id", "name", "description", "upgradePrices", "upgradeDamage", "refillPrice", "buyPrice", "packSize",
                 "maxAmmo", "unlockArena", "unlockLevel", "picture"});
  } else if (defences) {
    f.onlyKnown({"id", "name", "description", "upgradePrices", "upgradeDamage", "defaultDamage", "lowerIsStronger",
                 "buyPrice", "numberOfUpgrades", "isHelper", "unlockArena", "unlockLevel", "picture"});
  } else {
    f.onlyKnown({"id", "name", "description", "upgradePrices", "upgradeDamage", "defaultDamage", "refillPrice",
                 "buyPrice", "packSize", "maxAmmo", "unlockArena", "unlockLevel", "picture"});
  }
  ShopItem item;
  item.id = f.integer("id");
  // The id must equal the list position. This also keeps the id within the known range before it
  // is used below as an index and to pick special cases.
  if (item.id != expectedId) f.fail("id", fmt::format("must be {}: items are listed in id order from 1", expectedId));
  item.name = f.text("name");
  if (item.name.empty()) f.fail("name", "must not be empty");
  item.description = f.text("description");
  item.unlockArena = positive(f, "unlockArena");
  item.unlockLevel = positive(f, "unlockLevel", 0);
  item.picture = f.text("picture");
  item.lockedPicture = item.picture + ShopCatalog::kLockedSuffix;

  // Must run before the tables are read, since a defence's level count sets their length: 4 levels
  // need 3 prices and 3 damages.
  if (defences) {
    item.numberOfUpgrades = f.integer("numberOfUpgrades");
    if (item.numberOfUpgrades < kFewestDefenceLevels || item.numberOfUpgrades > kMostDefenceLevels)
      f.fail("numberOfUpgrades", fmt::format("must be from {} to {}", kFewestDefenceLevels, kMostDefenceLevels));
    if (item.id == kBombShooterId && item.numberOfUpgrades > battle.bombShooterLevels)
      f.fail("numberOfUpgrades", fmt::format("must not pass the {} bombs of the battle", battle.bombShooterLevels));
    if (item.id == kWebShooterId && item.numberOfUpgrades > battle.webShooterLevels)
      f.fail("numberOfUpgrades",
             fmt::format("must not pass the {} reaches of the battle's web shooter", battle.webShooterLevels));
    item.isHelper = f.boolean("isHelper", false);
    item.lowerIsStronger = f.boolean("lowerIsStronger", false);
  }
  const auto entries = static_cast<std::size_t>(defences ? item.numberOfUpgrades - 1 : kUpgradeEntries);
  item.upgradePrices = readTable(f, "upgradePrices", entries);
  item.upgradeDamage = readTable(f, "upgradeDamage", entries);

  if (weapons) {
    // Indexed directly by id, with entry 0 as filler, so weapon 6 reads the seventh element. A
    // larger weapon list needs a larger array.
    item.defaultDamage = battle.weaponDefaultDamage[static_cast<std::size_t>(item.id)];
  } else if (defences && item.id == kLifebuoyId) {
    if (f.has("defaultDamage")) f.fail("defaultDamage", "must be absent: the lifebuoy's is the ship's health bonus");
    item.defaultDamage = battle.lifebuoyBonus;
  } else {
    item.defaultDamage = positive(f, "defaultDamage", 0);
  }
  // Each upgrade must be a step up (a step down for a value where lower is stronger).
  int previous = item.defaultDamage;
  // Steps are strict, so equal neighbours are refused. From a default of 20, the entries 25, 30
  // pass and 25, 25 fail; with lowerIsStronger, a default of 10 accepts 8, 6. Other categories
  // keep lowerIsStronger false and must rise.
  for (const int d : item.upgradeDamage) {
    if (item.lowerIsStronger ? d >= previous : d <= previous)
      f.fail("upgradeDamage", item.lowerIsStronger ? "must fall below defaultDamage, entry by entry"
                                                   : "must rise above the damage before it, entry by entry");
    previous = d;
  }

  // The first shotgun is not bought, so its price may be 0; other items need at least 1.
  const bool alwaysOwned = weapons && item.id == kShotgunId;
  item.buyPrice = positive(f, "buyPrice", alwaysOwned ? 0 : 1);
  // Defences have no ammunition: their refill price, pack size and cap stay 0, and onlyKnown has
  // already refused those fields.
  if (!defences) {
    item.refillPrice = positive(f, "refillPrice");
    item.packSize = positive(f, "packSize");
    item.maxAmmo = positive(f, "maxAmmo");
    const bool shotgun = weapons && (item.id == kShotgunId || item.id == kDoubleShotgunId);
    if (shotgun && item.packSize != 1) f.fail("packSize", "must be 1: a clip grows by one shell");
    // Items other than the shotguns also get a number here, but the check below ignores it for
    // them.
    const int clipLimit = item.id == kShotgunId ? kShotgunClipLimit : kDoubleShotgunClipLimit;
    if (shotgun && item.maxAmmo > clipLimit)
      f.fail("maxAmmo", fmt::format("must not pass {}: the clip never grows past it", clipLimit));
  }
  return item;
}

// Reads one file, whose single list must have exactly the item count of the category's rules. Each
// entry gets a label of file, list and id, so an error can say which item is wrong.
std::vector<ShopItem> readFile(ShopCategory category, const std::filesystem::path& file, std::string_view list,
                               const ShopCatalog::BattleValues& battle) {
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) throw ContentError{error};
  const std::string name = file.string();
  const Fields top(*json, name);
  top.onlyKnown({"comment", list});
  const nlohmann::json& array = top.array(list);
  const int expected = rulesOf(category).itemCount;
  if (static_cast<int>(array.size()) != expected)
    top.fail(list, fmt::format("must list {} items, not {}", expected, array.size()));
  std::vector<ShopItem> items;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    items.push_back(readItem(category, array[i], fmt::format("{}: {} {}", name, list, id), id, battle));
  }
  return items;
}

}  // namespace

std::optional<ShopCatalog> ShopCatalog::load(const std::filesystem::path& folder, const BattleValues& battle,
                                             std::string& error) {
  try {
    ShopCatalog c;
    // The positions 0, 1 and 2 must match the numeric order of ShopCategory, because items() casts
    // the category to an index.
    c.items_[0] = readFile(ShopCategory::Weapons, folder / kWeaponsFile, "weapons", battle);
    c.items_[1] = readFile(ShopCategory::Explosives, folder / kExplosivesFile, "explosives", battle);
    c.items_[2] = readFile(ShopCategory::Defences, folder / kDefencesFile, "defences", battle);
    return c;
  } catch (const ContentError& e) {
    // Only ContentError is caught here. The half-filled catalogue is local to the try block, so a
    // failure in the third file discards the first two as well.
    error = e.message;
    return std::nullopt;
  }
}

// Ids start at 1 and positions at 0, hence the shift. The pointer refers into the catalogue's own
// vector and is valid only while that catalogue lives.
const ShopItem* ShopCatalog::find(ShopCategory c, int id) const {
  const auto& list = items(c);
  if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(id - 1)];
}

}  // namespace deckguard
