// SPDX-License-Identifier: MIT
// What the three catalogue windows' managers (ShopWeapons, ShopExplosives, ShopDefences)
// share: the window's inventory and slots, its card, slot row, info panel and list entries,
// and the flows behind the card's controls (buy, upgrade, refill, equip, empty a slot, the
// info panel) with their sounds, the card refresh, the entry pictures and the unlock scan.
// Each manager owns one and adds its own rules and hooks.
//
// Ownership: the wiring (shop, windows, list, tour and the controls) is set by the screen
// builder and outlives the window's manager; the inventory is made by bind().
#pragma once

#include <optional>
#include <vector>

#include "platform/render/Sprite.h"
#include "shop/EquipSlots.h"
#include "shop/ShopCategory.h"
#include "shop/ShopInfoPanel.h"
#include "shop/ShopInventory.h"
#include "shop/ShopItemCard.h"
#include "shop/ShopSlotRow.h"

namespace platform {
class Image;
}

namespace deckguard {

class Shop;
class ShopTour;
class ShopWindows;
class SnappingList;

class ShopCatalogWindow {
 public:
  explicit ShopCatalogWindow(ShopCategory category) : slots_(category) {}

  // Wiring, set by the screen builder.
  Shop* shop = nullptr;
  ShopWindows* windows = nullptr;
  SnappingList* list = nullptr;
  ShopTour* tour = nullptr;
  ShopItemCard card;
  ShopSlotRow slotRow;
  ShopInfoPanel info;
  std::vector<platform::Image*> entryImages;        // the list entries' pictures, by id - 1
  std::vector<const platform::Sprite*> ownedLook;   // by id - 1
  std::vector<const platform::Sprite*> lockedLook;  // by id - 1

  // Makes the inventory from the shop's catalogue; false when there is none.
  bool bind();
  bool bound() const { return inventory_.has_value(); }
  ShopCategory category() const { return slots_.category(); }
  ShopInventory& inventory() { return *inventory_; }
  EquipSlots& slots() { return slots_; }
  const EquipSlots& slots() const { return slots_; }

  // The window's current item id (1 without a list).
  int currentId() const;
  // The picture the list entry of item `id` shows now (the owned look without an entry).
  const platform::Sprite* entrySprite(int id) const;
  // Gives the entry of `id` its owned or locked look by the "Unlock" key.
  void setEntryLook(int id);
  // The entries from `firstId` on (the list entry looks of the window's activation).
  void showEntryLooks(int firstId);

  // ManageInfo: the card of the current item, then the slot frames.
  void manageInfo();
  // The purchase flow: pay (the error sound when short), own, the success sound, the entry's
  // owned look, the placement in a slot, redraw and flush.
  ShopOutcome buyCurrent();
  // The upgrade flow; `errorWhenRefused` plays the error sound at a level the handler does not
  // accept (weapons). Short of coins: nothing, no sound.
  ShopOutcome upgradeCurrent(bool errorWhenRefused);
  // The refill flow: silent when refused or short of coins.
  ShopOutcome refillCurrent();
  void openInfo();
  // The Equip control: the button sound, the placement, redraw, flush.
  void equipCurrent();
  // A slot's close control.
  void emptySlot(int control);
  // SlotsEquipManager (redraw and flush), AllotEquipSlots, SlotEmptySprite.
  void redrawSlots();
  void allotSlots();
  // The first placement (weapons and explosives), with the entry looks and the redraw.
  void placeFirstTime();

  // The unlock scan: for each item due, the window is selected, the list glides to it, it
  // is announced and marked owned; `silentId` is marked owned without any of that.
  void autoUnlock(int silentId = 0);

 private:
  std::optional<ShopInventory> inventory_;
  EquipSlots slots_;
};

}  // namespace deckguard
