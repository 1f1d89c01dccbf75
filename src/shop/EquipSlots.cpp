// SPDX-License-Identifier: MIT
#include "shop/EquipSlots.h"

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"
#include "shop/ShopInventory.h"

namespace deckguard {

namespace {

using platform::ProgressStore;

// Decides which slot of a catalogue an item goes into and records the choice in the progress
// store. A slot is two stored values, an id and an equip flag: searches for a free slot go by the
// flag, while holds goes by the id. Neither is cached in the object, so two objects of the same
// category see the same slots. The placing methods pick a slot, write it and flush; once-markers
// in the store keep placeFirstTime from repeating a placement that it or placeAfterBuying has
// already made. Slot numbers start at 1, which leaves 0 free to mean no slot.
constexpr int kShotgun = 1;
constexpr int kDoubleShotgun = 6;
constexpr int kSecondWeapon = 2;  // first placement: weapons 2 and 3, marked by "wOnce1", "wOnce2"
constexpr int kThirdWeapon = 3;
constexpr int kDoubleShotgunOnce = 3;  // "wOnce3"
constexpr int kPlacedExplosives = 4;   // explosives 1 to 4 are placed automatically
constexpr int kAnnouncedWeapons = 3;   // weapons 1 to 3 fly to a slot when announced

bool isShotgun(int id) { return id == kShotgun || id == kDoubleShotgun; }

std::string_view prefix(ShopCategory c) { return rulesOf(c).keyPrefix; }

}  // namespace

bool EquipSlots::filled(int slot) const { return ProgressStore::GetBool(keys::itemSlotEquip(prefix(category_), slot)); }

int EquipSlots::idIn(int slot) const {
  const std::string key = keys::slotItemId(prefix(category_), slot);
  // This slot can read 1 while filled(1) is still false, so an id read here does not prove that
  // the flag is on.
  if (category_ == ShopCategory::Weapons && slot == kShotgunSlot) return ProgressStore::GetInt(key, kShotgun);
  return ProgressStore::GetInt(key);
}

int EquipSlots::highestFilled(int first, int last) const {
  for (int n = last; n >= first; --n) {
    if (filled(n)) return n;
  }
  return 0;
}

int EquipSlots::firstFree(int first, int last) const {
  for (int n = first; n <= last; ++n) {
    if (!filled(n)) return n;
  }
  return 0;
}

// Leaves the flush to the caller. An id already in the slot is overwritten, so the item it
// displaces stops being held.
void EquipSlots::put(int slot, int id) {
  ProgressStore::SetInt(keys::slotItemId(prefix(category_), slot), id);
  ProgressStore::SetBool(keys::itemSlotEquip(prefix(category_), slot), true);
}

// The id must go back to 0 along with the flag, because holds compares ids and would still report
// the item as equipped.
void EquipSlots::clear(int slot) {
  ProgressStore::SetInt(keys::slotItemId(prefix(category_), slot), 0);
  ProgressStore::SetBool(keys::itemSlotEquip(prefix(category_), slot), false);
}

bool EquipSlots::holds(int id) const {
  switch (category_) {
    case ShopCategory::Weapons:
      if (isShotgun(id)) return idIn(kShotgunSlot) == id;
      return idIn(2) == id || idIn(3) == id;
    case ShopCategory::Explosives:
    case ShopCategory::Defences:
      for (int n = 1; n <= slotCount(); ++n) {
        if (idIn(n) == id) return true;
      }
      return false;
  }
  return false;
}

std::vector<int> EquipSlots::placeFirstTime(const ShopInventory& inventory) {
  std::vector<int> placed;
  if (category_ == ShopCategory::Weapons) {
    // The flag is tested rather than the id, since slot 1 reads the shotgun's id before its flag
    // is first set; the placement then replaces that 1 with 6.
    if (inventory.isOwned(kDoubleShotgun) && ProgressStore::GetInt(keys::weaponOnce(kDoubleShotgunOnce)) == 0 &&
        !filled(kShotgunSlot)) {
      put(kShotgunSlot, kDoubleShotgun);
      ProgressStore::SetInt(keys::weaponOnce(kDoubleShotgunOnce), 1);
      ProgressStore::Flush();
      placed.push_back(kDoubleShotgun);
    }
    for (const int id : {kSecondWeapon, kThirdWeapon}) {
      // Markers are numbered one below the weapon, so weapon 2 uses marker 1. With both weapons
      // owned and unmarked and both slots free, weapon 2 takes slot 2, and the flag this sets
      // sends weapon 3 to slot 3.
      const std::string once = keys::weaponOnce(id - 1);
      if (!inventory.isOwned(id) || ProgressStore::GetInt(once) != 0) continue;
      // Keeps one weapon from filling both slots. A weapon found here leaves the slot at 0 and so
      // stays unmarked.
      const bool inASlot = idIn(2) == id || idIn(3) == id;
      int slot = 0;
      if (!filled(2) && !inASlot)
        slot = 2;
      else if (!filled(3) && !inASlot)
        slot = 3;
      if (slot == 0) continue;  // no free slot: tried again on the next visit
      put(slot, id);
      ProgressStore::SetInt(once, 1);
      ProgressStore::Flush();
      placed.push_back(id);
    }
  } else if (category_ == ShopCategory::Explosives) {
    for (int id = 1; id <= kPlacedExplosives; ++id) {
      const std::string once = keys::explosiveOnce(id);
      if (!inventory.isOwned(id) || ProgressStore::GetInt(once) != 0) continue;
      // Marked first: an explosive with no free slot, or already listed in one, is not retried.
      ProgressStore::SetInt(once, 1);
      if (holds(id)) continue;
      const int slot = firstFree(1, slotCount());
      if (slot == 0) continue;
      put(slot, id);
      ProgressStore::Flush();
      placed.push_back(id);
    }
  }
  return placed;
}

int EquipSlots::placeAfterBuying(int id, bool isHelper) {
  int slot = 0;
  switch (category_) {
    case ShopCategory::Weapons:
      if (id == kDoubleShotgun) {
        if (!filled(kShotgunSlot)) {
          slot = kShotgunSlot;
          put(slot, id);
        }
        ProgressStore::SetInt(keys::weaponOnce(kDoubleShotgunOnce), 1);
      } else if (id != kShotgun) {
        slot = !filled(2) ? 2 : 3;  // slot 3 is overwritten when both are filled
        put(slot, id);
        // Buying counts as the first placement: without the marker, a weapon later emptied from
        // its slot would be put back by placeFirstTime.
        if (id == kSecondWeapon || id == kThirdWeapon) ProgressStore::SetInt(keys::weaponOnce(id - 1), 1);
      }
      break;
    case ShopCategory::Explosives: {
      slot = firstFree(1, slotCount());
      if (slot == 0) slot = slotCount();  // all filled: the last slot takes the new one
      put(slot, id);
      if (id <= kPlacedExplosives) ProgressStore::SetInt(keys::explosiveOnce(id), 1);
      break;
    }
    case ShopCategory::Defences:
      // Returns before the flush because nothing has been written.
      if (!isHelper) return 0;
      slot = !filled(1) ? 1 : 2;
      put(slot, id);
      break;
  }
  ProgressStore::Flush();
  return slot;
}

int EquipSlots::equip(int id, bool isHelper) {
  int slot = 0;
  switch (category_) {
    case ShopCategory::Weapons:
      if (isShotgun(id)) {
        // Only a swap between the two shotguns, and only once the double shotgun has arrived.
        if (!filled(kShotgunSlot)) return 0;
        const int now = idIn(kShotgunSlot);
        if (now != kShotgun && now != kDoubleShotgun) return 0;
        // Toggles the stored id whichever shotgun's card was used: 1 becomes 6 and 6 becomes 1.
        // The flag is already on, so the id alone is written.
        ProgressStore::SetInt(keys::slotItemId(prefix(category_), kShotgunSlot),
                              now == kShotgun ? kDoubleShotgun : kShotgun);
        slot = kShotgunSlot;
      } else {
        if (holds(id)) return 0;
        slot = !filled(2) ? 2 : 3;
        put(slot, id);
      }
      break;
    case ShopCategory::Explosives:
      if (holds(id)) return 0;
      // The last slot is left out of the search because it is the fallback either way: with four
      // slots and 1 to 3 filled, slot 4 is taken whether it is free or not.
      slot = firstFree(1, slotCount() - 1);
      if (slot == 0) slot = slotCount();
      put(slot, id);
      break;
    case ShopCategory::Defences:
      if (!isHelper || holds(id)) return 0;
      slot = !filled(1) ? 1 : 2;
      put(slot, id);
      break;
  }
  ProgressStore::Flush();
  return slot;
}

int EquipSlots::emptyByControl(int control) {
  int slot = 0;
  if (category_ == ShopCategory::Weapons) {
    if (control == 1 || control == 2) slot = control + 1;
  } else if (control >= 1 && control <= slotCount()) {
    slot = control;
  }
  if (slot != 0) clear(slot);
  ProgressStore::Flush();
  return slot;
}

int EquipSlots::announcementSlot(int id) const {
  switch (category_) {
    case ShopCategory::Weapons:
      // The id decides only whether there is a flight; the target comes from the flags. With slots
      // 1 and 2 on and slot 3 off, the result is 2.
      return id > kAnnouncedWeapons ? 0 : highestFilled(1, kAnnouncedWeapons);
    case ShopCategory::Explosives:
      return id > kPlacedExplosives ? 0 : highestFilled(1, kPlacedExplosives);
    case ShopCategory::Defences:
      return highestFilled(1, slotCount());
  }
  return 0;
}

}  // namespace deckguard
