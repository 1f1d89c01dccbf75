// SPDX-License-Identifier: MIT
#include "shop/ShopInventory.h"

#include <algorithm>
#include <array>

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"
#include "shop/EquipSlots.h"
#include "shop/ShopWallet.h"

namespace deckguard {

namespace {

using platform::ProgressStore;

// Decides what may be owned, bought, upgraded and refilled in one catalogue, and builds a card's
// state from the same rules. Prices and limits come from the catalogue records, while ownership,
// levels, damage and ammo are read from the progress store on each call. The purchase methods
// check the rule, then take the coins, and write the result only after the payment succeeded.
// Building a card is not read-only, as it can mark an item owned.
constexpr int kShotgun = 1;
constexpr int kDoubleShotgun = 6;
constexpr int kUpgradeLevels = kTopLevel - 1;  // levels from which weapons and explosives upgrade
constexpr int kMostDefenceUpgradeLevel = 5;    // the defence handler accepts levels 1 to 5

// The level bar of weapons and explosives, levels 1 to 7.
constexpr std::array<float, kTopLevel> kSevenLevelFill{0.142f, 0.284f, 0.426f, 0.568f, 0.71f, 0.852f, 1.f};
// The defences' bars by their number of levels (3, 4, 5), from level 1.
constexpr std::array<float, 3> kThreeLevelFill{0.338f, 0.676f, 1.014f};
constexpr std::array<float, 4> kFourLevelFill{0.262f, 0.524f, 0.786f, 1.048f};
constexpr std::array<float, 5> kFiveLevelFill{0.207f, 0.414f, 0.621f, 0.828f, 1.035f};

// Level 3 reads index 2, which is 0.426 in the seven-level table; a level outside the table gives
// no value instead of the nearest one.
template <std::size_t N>
std::optional<float> fillOf(const std::array<float, N>& table, int level) {
  if (level < 1 || level > static_cast<int>(N)) return std::nullopt;
  return table[static_cast<std::size_t>(level - 1)];
}

// Clamps where fillOf refuses: with six prices, index -1 reads the first and index 6 the last. An
// empty table gives 0.
int entry(const std::vector<int>& table, int index) {
  if (table.empty()) return 0;
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

bool ShopInventory::isShotgun(int id) const {
  return category_ == ShopCategory::Weapons && (id == kShotgun || id == kDoubleShotgun);
}

// Every id but the first shotgun's gets the double shotgun's key, so callers must test isShotgun
// first.
std::string ShopInventory::clipKey(int id) const {
  return std::string(id == kShotgun ? keys::ShotClipSize : keys::DoubleShotClipSize);
}

bool ShopInventory::isOwned(int id) const {
  // Weapon 1 counts as owned with no saved flag, which is also why dueForUnlock starts at id 2 for
  // weapons.
  if (category_ == ShopCategory::Weapons && id == kShotgun) return true;
  return ProgressStore::GetBool(keys::itemUnlock(rulesOf(category_).keyPrefix, id));
}

void ShopInventory::setOwned(int id) {
  ProgressStore::SetBool(keys::itemUnlock(rulesOf(category_).keyPrefix, id), true);
}

bool ShopInventory::meetsUnlockRule(int id) const {
  const ShopItem* it = item(id);
  if (it == nullptr) return false;
  // The two thresholds are tested separately, so a later arena does not make up for a low level: a
  // rule of arena 2 and level 3 fails at arena 3 with level 1.
  return ProgressStore::GetInt(keys::Stage_Arena) >= it->unlockArena &&
         ProgressStore::GetInt(keys::Stage1ClearLevel) >= it->unlockLevel;
}

// Saves the unlock as soon as the rule is found met. The item then drops out of dueForUnlock, so a
// caller that needs the list of due items must take it before this runs.
bool ShopInventory::ownedOrUnlock(int id) {
  if (isOwned(id)) return true;
  if (!meetsUnlockRule(id)) return false;
  setOwned(id);
  return true;
}

std::vector<int> ShopInventory::dueForUnlock() const {
  std::vector<int> due;
  const int first = category_ == ShopCategory::Weapons ? kShotgun + 1 : 1;
  for (int id = first; id <= count(); ++id) {
    if (!isOwned(id) && meetsUnlockRule(id)) due.push_back(id);
  }
  return due;
}

int ShopInventory::level(int id) const {
  return ProgressStore::GetInt(keys::itemUplevel(rulesOf(category_).keyPrefix, id));
}

int ShopInventory::topLevel(int id) const {
  const ShopItem* it = item(id);
  return category_ == ShopCategory::Defences && it != nullptr ? it->numberOfUpgrades : kTopLevel;
}

int ShopInventory::cardPrice(int id) const {
  const ShopItem* it = item(id);
  if (it == nullptr) return 0;
  const int l = level(id);
  // At the top level the last price stays on show.
  if (category_ == ShopCategory::Defences && l >= it->numberOfUpgrades) return entry(it->upgradePrices, l - 2);
  // Level 1 reads index 0. A weapon at level 7 asks for index 6, which entry clamps to the last of
  // six prices.
  return entry(it->upgradePrices, l - 1);
}

std::optional<int> ShopInventory::upgradePrice(int id) const {
  const ShopItem* it = item(id);
  if (it == nullptr || !isOwned(id)) return std::nullopt;
  const int l = level(id);
  // A defence with 4 levels can be upgraded from levels 1 to 3, a weapon or explosive from 1 to 6.
  // An unsaved level of 0 is refused, which also keeps the index below from going negative.
  const bool accepted = category_ == ShopCategory::Defences
                            ? l >= 1 && l <= kMostDefenceUpgradeLevel && l < it->numberOfUpgrades
                            : l >= 1 && l <= kUpgradeLevels;
  if (!accepted) return std::nullopt;
  // Not clamped, unlike cardPrice: the record needs a price for each accepted level, so six for a
  // weapon.
  return it->upgradePrices[static_cast<std::size_t>(l - 1)];
}

std::optional<float> ShopInventory::fillAt(int id, int lvl) const {
  if (category_ != ShopCategory::Defences) return fillOf(kSevenLevelFill, lvl);
  // The bar is picked by the defence's number of levels; any number other than 3, 4 or 5 has no
  // fill.
  switch (topLevel(id)) {
    case 3:
      return fillOf(kThreeLevelFill, lvl);
    case 4:
      return fillOf(kFourLevelFill, lvl);
    case 5:
      return fillOf(kFiveLevelFill, lvl);
    default:
      return std::nullopt;
  }
}

int ShopInventory::ammo(int id) const {
  if (category_ == ShopCategory::Defences) return 0;
  if (isShotgun(id)) {
    return ProgressStore::GetInt(clipKey(id),
                                 id == kShotgun ? keys::kBattleShotClipSize : keys::kBattleDoubleShotClipSize);
  }
  return ProgressStore::GetInt(keys::itemAmmo(rulesOf(category_).keyPrefix, id));
}

std::optional<int> ShopInventory::refillPrice(int id) const {
  const ShopItem* it = item(id);
  if (it == nullptr || category_ == ShopCategory::Defences || !isOwned(id)) return std::nullopt;
  const int a = ammo(id);
  if (isShotgun(id)) {
    const int stop = id == kShotgun ? kShotgunClipStop : kDoubleShotgunClipStop;
    // A clip exactly at the stop may still grow by one, while one at the catalogue's cap may not.
    if (a > stop || a >= it->maxAmmo) return std::nullopt;
  } else if (a >= it->maxAmmo) {
    return std::nullopt;
  }
  return it->refillPrice;
}

ShopOutcome ShopInventory::buy(int id, ShopWallet& wallet) {
  const ShopItem* it = item(id);
  if (it == nullptr || isOwned(id) || !it->forSale()) return ShopOutcome::Refused;
  if (!wallet.pay(it->buyPrice)) return ShopOutcome::NotEnoughCoins;
  setOwned(id);
  return ShopOutcome::Done;
}

ShopOutcome ShopInventory::upgrade(int id, ShopWallet& wallet) {
  const auto price = upgradePrice(id);
  if (!price) return ShopOutcome::Refused;
  if (!wallet.pay(*price)) return ShopOutcome::NotEnoughCoins;
  const std::string_view prefix = rulesOf(category_).keyPrefix;
  // The level is read before anything is written, because it picks the damage entry: going from
  // level 3 to 4 stores entry 2 and then level 4. The damage is flushed first, so an interruption
  // between the flushes leaves the new damage with the old level, not the reverse.
  const int l = level(id);
  ProgressStore::SetInt(keys::itemDamage(prefix, id), item(id)->upgradeDamage[static_cast<std::size_t>(l - 1)]);
  ProgressStore::Flush();
  ProgressStore::SetInt(keys::itemUplevel(prefix, id), l + 1);
  ProgressStore::Flush();
  return ShopOutcome::Done;
}

ShopOutcome ShopInventory::refill(int id, ShopWallet& wallet) {
  const ShopItem* it = item(id);
  if (it == nullptr || category_ == ShopCategory::Defences || !isOwned(id)) return ShopOutcome::Refused;
  const int a = ammo(id);
  if (isShotgun(id)) {
    // The clip's own limit, whatever the catalogue's cap says.
    if (a > (id == kShotgun ? kShotgunClipStop : kDoubleShotgunClipStop)) return ShopOutcome::Refused;
    if (!wallet.pay(it->refillPrice)) return ShopOutcome::NotEnoughCoins;
    // A shotgun purchase enlarges the clip by one; packSize plays no part.
    ProgressStore::SetInt(clipKey(id), a + 1);
    return ShopOutcome::Done;
  }
  if (a >= it->maxAmmo) return ShopOutcome::Refused;
  if (!wallet.pay(it->refillPrice)) return ShopOutcome::NotEnoughCoins;
  // Weapons stop at the cap; an explosive's pack is added whole.
  const int next = a + it->packSize;
  const bool capped = category_ == ShopCategory::Weapons;
  // With 45 held, a cap of 50 and a pack of 10, a weapon ends at 50 and an explosive at 55, after
  // which the explosive's refills are refused until it falls below 50.
  ProgressStore::SetInt(keys::itemAmmo(rulesOf(category_).keyPrefix, id), capped ? std::min(next, it->maxAmmo) : next);
  return ShopOutcome::Done;
}

void ShopInventory::applyDamageFloor() const {
  const std::string_view prefix = rulesOf(category_).keyPrefix;
  for (const ShopItem& it : catalog_->items(category_)) {
    const std::string key = keys::itemDamage(prefix, it.id);
    const int stored = ProgressStore::GetInt(key);
    // Brings stored damage up to at least the default strength. With a default of 10, a stored 8
    // becomes 10 and 12 stays; where lower is stronger, 12 becomes 10 and 8 stays. There 0 or less
    // has to be caught separately, or an unset value would pass as the strongest.
    const bool raise = it.lowerIsStronger ? stored <= 0 || stored >= it.defaultDamage : stored <= it.defaultDamage;
    if (raise) ProgressStore::SetInt(key, it.defaultDamage);
  }
}

std::optional<ShopCardState> ShopInventory::card(int id, int coins, const EquipSlots& slots) {
  const ShopItem* it = item(id);
  if (it == nullptr) return std::nullopt;
  ShopCardState s;
  s.name = it->name;
  // Comes before the branch below so that an item whose rule has just been met gets the owned card
  // at once.
  s.owned = ownedOrUnlock(id);
  s.buyPrice = it->buyPrice;
  s.unlockArena = it->unlockArena;
  s.unlockLevel = category_ == ShopCategory::Defences ? it->unlockLevel + 1 : it->unlockLevel;
  s.topLevel = topLevel(id);
  s.level = level(id);
  if (!s.owned) {
    // Buy and coming soon exclude each other, but notForSale is set along with buy, so whoever
    // draws the card must look at both. The owned-only fields keep their defaults.
    s.buy = !it->comingSoon();
    s.unlockDescription = s.buy;
    s.comingSoon = !s.buy;
    s.notForSale = s.buy && it->buyPrice == kNotForSale;
    s.highlight = true;
    return s;
  }

  s.upgradePrice = cardPrice(id);
  s.upgrade = s.level < s.topLevel && coins >= s.upgradePrice;
  // Ignores the level, so at the top level it can be set together with maxUpgrade when the coins
  // are below the last price.
  s.noCoinsUpgrade = coins < s.upgradePrice;
  s.maxUpgrade = s.level >= s.topLevel;
  s.fill = fillAt(id, s.level);

  if (category_ != ShopCategory::Defences) {
    s.ammoRows = true;
    s.ammoCount = ammo(id);
    s.refillPrice = it->refillPrice;
    s.packSize = it->packSize;
    const bool affordable = coins >= it->refillPrice;
    if (isShotgun(id)) {
      s.biggerClip = s.ammoCount < it->maxAmmo && affordable;
      s.maxClip = s.ammoCount >= it->maxAmmo;
      s.noCoinsClip = !affordable;
    } else {
      s.buyAmmo = s.ammoCount < it->maxAmmo && affordable;
      s.maxAmmo = s.ammoCount >= it->maxAmmo;
      s.noCoinsAmmo = !affordable;
    }
  } else {
    s.mounted = true;
  }

  // An item already in a slot is not offered again. A defence must also be a helper, and a shotgun
  // needs the shotgun slot filled, which at this point means by another item, so equipping it is a
  // swap.
  bool equippable = !slots.holds(id);
  if (category_ == ShopCategory::Defences) equippable = equippable && it->isHelper;
  if (isShotgun(id)) equippable = equippable && slots.filled(EquipSlots::kShotgunSlot);
  s.equip = equippable;
  s.highlight = equippable;
  return s;
}

}  // namespace deckguard
