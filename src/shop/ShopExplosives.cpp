// SPDX-License-Identifier: MIT
#include "shop/ShopExplosives.h"

#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"
#include "shop/ShopSounds.h"
#include "shop/ShopTour.h"
#include "shop/ShopWindows.h"

namespace deckguard {

namespace {
// Ties the explosives window to the shared catalogue window and handles its slot icons during an
// announcement. Awake or UnlockAtStart makes the inventory, whichever runs first. UnlockAtStart
// and Start both draw the slots before asking for the first placement, so that request can come
// twice.
constexpr int kLastPlaced = 4;  // explosives 1 to 4 sit in the four slots by themselves
}

void ShopExplosives::BuyAmmoButtonOnEachExplosives() {
  // The outcome is dropped, so an unfinished tour step 2 closes even when the refill was refused
  // or the coins were short.
  view.refillCurrent();
  if (view.tour != nullptr && !ShopTour::done(2)) view.tour->CloseTut02();
}

void ShopExplosives::ItemsCloseBtn() { shopsounds::button(); }

void ShopExplosives::UnlockAtStart() {
  if (!view.bound() && !view.bind()) return;
  ExplosiveAutoUnlock();
  view.allotSlots();
  view.placeFirstTime();
}

platform::GameObject* ShopExplosives::NewEquipSlot() const {
  return view.slotRow.object(view.slots().announcementSlot(view.currentId()));
}

void ShopExplosives::DisableSpriteForUnlockItem() {
  if (view.currentId() > kLastPlaced) return;
  // The search starts at slot 2, so 0 means that none of slots 2 to 4 is filled; with slots 1 and
  // 3 filled, slot 3 is hidden.
  const int slot = view.slots().highestFilled(2, kLastPlaced);
  // With only the first slot filled its icon object goes away for the flight instead.
  const int hidden = slot != 0 ? slot : 1;
  if (slot != 0) {
    view.slotRow.drawIcon(slot, false);
  } else {
    view.slotRow.activateIcon(1, false);
  }
  if (view.windows != nullptr) {
    // The delayed call keeps a pointer to the row inside this component, which must therefore
    // outlive the delay. The slot number is copied, so the icon hidden now is the one that returns
    // even if the slots change meanwhile.
    ShopSlotRow* row = &view.slotRow;
    view.windows->runLater(kIconReturnDelay, [row, hidden] { row->activateIcon(hidden, true); });
  }
}

void ShopExplosives::EnableSpriteForUnlockItem() {
  view.slotRow.drawIcon(view.slots().highestFilled(2, kLastPlaced), true);
}

void ShopExplosives::Awake() {
  if (!view.bound() && !view.bind()) platform::Log::error("ShopExplosives: the shop has no catalogue");
}

void ShopExplosives::OnEnable() {
  if (view.bound()) view.showEntryLooks(1);
}

void ShopExplosives::Start() {
  if (!view.bound()) return;
  ManageInfo();
  view.allotSlots();
  view.placeFirstTime();
}

void ShopExplosives::OnDisable() { platform::ProgressStore::Flush(); }

}  // namespace deckguard
