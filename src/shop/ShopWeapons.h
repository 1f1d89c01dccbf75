// SPDX-License-Identifier: MIT
// The weapons window's manager: the eight weapons' card, buying, upgrading (levels 1 to 7),
// ammunition packs and the shotguns' bigger clips, the info panel, the three weapon slots
// (slot 1 the shotgun slot) and the weapons' part of an announcement.
//
// Hooks: Awake makes the inventory; OnEnable (each time the window shows) gives the list
// entries their owned or locked look; Start (the window's first frame) runs the unlock scan,
// the first placement of newly owned weapons, the card and the slot pictures; OnDisable
// flushes.
//
// Ownership: `view` holds the wiring set by the screen builder.
#pragma once

#include "platform/core/Component.h"
#include "shop/ShopCatalogWindow.h"

namespace deckguard {

class ShopWeapons : public platform::Component {
 public:
  static constexpr int kMachineGunId = 4;  // announced with the equip step instead of a flight

  ShopCatalogWindow view{ShopCategory::Weapons};

  int WeaponId() const { return view.currentId(); }

  // The card's controls.
  void BuyWeaponButtonFn();
  void UpgradeButtonOnEachWeapon();
  void BuyAmmoButtonOnEachWeapon();  // the ammunition control and the bigger-clip control
  void ItemsButtonFn() { view.openInfo(); }
  void ItemCloseBtn();
  void EquipButtonFn();
  void EquipSlotCloseBtn(int id) { view.emptySlot(id); }

  void ManageInfo() { view.manageInfo(); }
  bool IsWeaponUnlock(int id) { return view.inventory().ownedOrUnlock(id); }
  void WeaponAutoUnlock() { view.autoUnlock(); }
  // The shop screen's start: the unlock scan, the first placement and the slot pictures,
  // so that weapons unlock on the visit even when another window is shown first. The
  // window's own start runs it only if it has not run.
  void UnlockAtStart();

  // The announcement's target slot, and hiding / showing its icon around the flight.
  platform::GameObject* NewEquipSlot() const;
  void DisableSpriteForUnlockItem();
  void EnableSpriteForUnlockItem();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  int hiddenSlot_ = 0;
  bool started_ = false;
};

}  // namespace deckguard
