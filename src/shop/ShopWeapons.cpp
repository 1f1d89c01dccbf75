// SPDX-License-Identifier: MIT
#include "shop/ShopWeapons.h"

#include "foundation/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"
#include "shop/ShopSounds.h"
#include "shop/ShopTour.h"

namespace deckguard {

namespace {
// Forwards the weapon card's presses to the shared catalogue view and adds the weapons' own parts:
// closing tour steps, the machine gun's case and the slot icon hidden during an announcement.
// Hiding comes before the flight and showing after it, linked by the remembered slot.
constexpr int kLastAnnouncedToSlot = 3;  // weapons 1 to 3 fly to a slot
}

void ShopWeapons::BuyWeaponButtonFn() { view.buyCurrent(); }

void ShopWeapons::UpgradeButtonOnEachWeapon() {
  view.upgradeCurrent(true);
  if (view.tour != nullptr && !ShopTour::done(1)) view.tour->CloseTut01();
}

void ShopWeapons::BuyAmmoButtonOnEachWeapon() { view.refillCurrent(); }

void ShopWeapons::ItemCloseBtn() { shopsounds::button(); }

void ShopWeapons::EquipButtonFn() {
  if (view.tour != nullptr) view.tour->CloseEquipTutorial();
  view.equipCurrent();
}

platform::GameObject* ShopWeapons::NewEquipSlot() const {
  return view.slotRow.object(view.slots().announcementSlot(view.currentId()));
}

// An id below 4 hides the icon in the highest filled slot of 1 to 3 and remembers that slot; id 4
// sets a key that ShopWindows reads when it closes without a flight.
void ShopWeapons::DisableSpriteForUnlockItem() {
  const int id = view.currentId();
  if (id < kMachineGunId) {
    hiddenSlot_ = view.slots().highestFilled(1, kLastAnnouncedToSlot);
    view.slotRow.drawIcon(hiddenSlot_, false);
  } else if (id == kMachineGunId) {
    // The machine gun is never placed by itself: its announcement ends with the equip step.
    platform::ProgressStore::SetString(keys::MachineTut, keys::Yes);
    platform::ProgressStore::Flush();
  }
}

void ShopWeapons::EnableSpriteForUnlockItem() {
  view.slotRow.drawIcon(hiddenSlot_ != 0 ? hiddenSlot_ : view.slots().highestFilled(1, kLastAnnouncedToSlot), true);
  hiddenSlot_ = 0;
}

void ShopWeapons::Awake() {
  if (!view.bind()) platform::Log::error("ShopWeapons: the shop has no catalogue");
}

void ShopWeapons::OnEnable() {
  if (view.bound()) view.showEntryLooks(2);
}

// The screen's start and the window's own start both call this. The work runs once, and a failed
// bind leaves started_ unset so a later call can retry.
void ShopWeapons::UnlockAtStart() {
  if ((!view.bound() && !view.bind()) || started_) return;
  started_ = true;
  WeaponAutoUnlock();
  view.placeFirstTime();
  view.allotSlots();
}

void ShopWeapons::Start() {
  UnlockAtStart();
  ManageInfo();
  view.allotSlots();
}

void ShopWeapons::OnDisable() { platform::ProgressStore::Flush(); }

}  // namespace deckguard
