// SPDX-License-Identifier: MIT
// The equip slots of one catalogue as the saved progress holds them (a flag and an item id
// per slot: "WeaponSlot2Equip" and "Slot2WeaponId") and the rules that put items in and
// take them out: the first placement of a newly owned item, the placement after buying, the
// card's Equip control and the slots' close controls. The battle takes the weapons and
// explosives in these slots; the defence slots are the shop's own.
//
// Weapon slot 1 is the shotgun slot: it holds the shotgun (1) or the double shotgun (6),
// never anything else, and cannot be emptied; its flag stays off until the double shotgun
// first arrives. Every change of a slot is written and flushed. Drawing the slots is the
// window's (ShopSlotRow).
#pragma once

#include <vector>

#include "shop/ShopCategory.h"

namespace deckguard {

class ShopInventory;

class EquipSlots {
 public:
  static constexpr int kShotgunSlot = 1;

  explicit EquipSlots(ShopCategory category) : category_(category) {}

  ShopCategory category() const { return category_; }
  int slotCount() const { return rulesOf(category_).slotCount; }
  bool filled(int slot) const;
  // The id in the slot (0 when empty; weapon slot 1 reads 1 when never written, as in battle).
  int idIn(int slot) const;
  // The highest slot from `first` to `last` whose flag is on, or 0.
  int highestFilled(int first, int last) const;

  // Whether the item counts as equipped for its card: the shotguns when slot 1 holds them,
  // other weapons in slot 2 or 3, explosives in any slot, defences in either slot (and only
  // helpers can be).
  bool holds(int id) const;

  // The first placement of newly owned items (the weapons window's and the explosives
  // window's start): the double shotgun into slot 1, weapons 2 and 3 into a free slot (tried
  // again on the next visit when none is free), explosives 1 to 4 into a free slot (tried
  // once). Returns the ids placed.
  std::vector<int> placeFirstTime(const ShopInventory& inventory);
  // The placement that ends a purchase; `isHelper` for defences. Returns the slot filled, or 0.
  int placeAfterBuying(int id, bool isHelper);
  // The card's Equip control for item `id`. Returns the slot changed, or 0.
  int equip(int id, bool isHelper);
  // A slot's close control: the control number's slot is emptied (weapons 1 -> slot 2,
  // 2 -> slot 3; explosives and defences n -> slot n). Returns the slot emptied, or 0 (the
  // store is flushed in every case).
  int emptyByControl(int control);
  // The slot an announcement of item `id` flies to, or 0: weapons up to id 3 and explosives
  // up to id 4 fly to the highest filled slot of their first three or four; defences to the
  // highest filled of the two.
  int announcementSlot(int id) const;

 private:
  void put(int slot, int id);
  void clear(int slot);
  int firstFree(int first, int last) const;

  ShopCategory category_;
};

}  // namespace deckguard
