// SPDX-License-Identifier: MIT
#include "shop/ShopDefences.h"

#include "foundation/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Label.h"
#include "shop/Shop.h"
#include "shop/ShopSounds.h"

namespace deckguard {

namespace {

using platform::ProgressStore;

// Binds the shared catalogue window to the defences and adds the upgrade hint for one of them.
// Awake and UnlockAtStart each make the inventory if the other has not, so either may run first;
// OnEnable, Start and ShowDefenceTut do nothing until it exists. The hint is chosen once from the
// saved coins and level, then put away by an upgrade press or by a card refresh for another
// defence.
constexpr int kHintId = 1;  // the hint offers the bomb shooter's first two upgrades

void show(platform::GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

void ShopDefences::UpgradeButtonOnEachDefence() {
  // The hint goes first because the upgrade can change the coins and level from which its button
  // and price were chosen.
  DisableDefenceTut();
  view.upgradeCurrent(false);
}

void ShopDefences::ItemCloseBtn() { shopsounds::button(); }

void ShopDefences::UnlockAtStart() {
  if (!view.bound() && !view.bind()) return;
  DefenceAutoUnlock();
  view.allotSlots();
}

void ShopDefences::ShowDefenceTut() {
  if (!view.bound()) return;
  const ShopItem* bomb = view.inventory().item(kHintId);
  // Both prices are read below, so a record with fewer than two gets no hint.
  if (bomb == nullptr || bomb->upgradePrices.size() < 2) return;
  const int p1 = bomb->upgradePrices[0];
  const int p2 = bomb->upgradePrices[1];
  const int coins = ProgressStore::GetInt(keys::TotalCoins);
  const int level = ProgressStore::GetInt(keys::defenceUplevel(kHintId));
  // Each level is tested against its own price: with prices 100 and 300, 200 coins bring the hint
  // up at level 1 but not at level 2.
  if (!((coins >= p1 && level == 1) || (coins >= p2 && level == 2))) return;
  // Both buttons are set on every show, so one left on from an earlier level goes off; the panel
  // itself comes on last, once its contents are ready.
  show(defenceTutFirstUpgradeBtn, level == 1);
  show(defenceTutSecondUpgradeBtn, level == 2);
  if (level == 1 && defenceTutFirstPrice != nullptr) defenceTutFirstPrice->setText(platform::NumberFormat::count(p1));
  if (level == 2 && defenceTutSecondPrice != nullptr) defenceTutSecondPrice->setText(platform::NumberFormat::count(p2));
  show(defenceTutPanel, true);
}

void ShopDefences::DisableDefenceTut() { show(defenceTutPanel, false); }

void ShopDefences::ManageInfo() {
  view.manageInfo();
  // The hint stands over the card's upgrade control with the bomb shooter's price; over any
  // other defence's card it would offer that price for the other defence's upgrade.
  if (view.bound() && view.currentId() != kHintId) DisableDefenceTut();
}

platform::GameObject* ShopDefences::NewEquipSlot() const {
  return view.slotRow.object(view.slots().announcementSlot(view.currentId()));
}

void ShopDefences::DisableSpriteForUnlockItem() {
  view.slotRow.drawIcon(view.slots().highestFilled(1, view.slots().slotCount()), false);
}

void ShopDefences::EnableSpriteForUnlockItem() {
  view.slotRow.drawIcon(view.slots().highestFilled(1, view.slots().slotCount()), true);
}

void ShopDefences::Awake() {
  if (!view.bound() && !view.bind()) platform::Log::error("ShopDefences: the shop has no catalogue");
}

void ShopDefences::OnEnable() {
  if (view.bound()) view.showEntryLooks(1);
}

void ShopDefences::Start() {
  if (!view.bound()) return;
  // Must come before ManageInfo, which hides the hint again if the list stands on another defence.
  ShowDefenceTut();
  ManageInfo();
  view.allotSlots();
}

void ShopDefences::OnDisable() { ProgressStore::Flush(); }

}  // namespace deckguard
