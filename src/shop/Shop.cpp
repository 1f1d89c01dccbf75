// SPDX-License-Identifier: MIT
#include "shop/Shop.h"

#include "foundation/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Label.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopInventory.h"

namespace deckguard {

using platform::ProgressStore;

// Prepares the saved progress when the shop opens and shows the balances in the header. Awake
// seeds a new save and hooks the wallet's saved callback to the coin label; Start then reads the
// balances, writes them back, refreshes the labels and applies the damage floor per category.
// Labels are optional, and without a catalogue the seeding and the floor are skipped.
void Shop::SetFirstRunDefaults(const ShopCatalog& c) {
  if (ProgressStore::GetInt(keys::FirstTime) != 0) return;
  ProgressStore::SetInt(keys::TotalPotions, kStartingPotions);
  ProgressStore::SetInt(keys::ShotClipSize, keys::kBattleShotClipSize);
  ProgressStore::SetInt(keys::DoubleShotClipSize, keys::kBattleDoubleShotClipSize);
  for (const ShopCategory category : kShopCategories) {
    for (int id = 1; id <= c.count(category); ++id)
      ProgressStore::SetInt(keys::itemUplevel(rulesOf(category).keyPrefix, id), 1);
  }
  // Writes the id without the equip flag, so EquipSlots still sees slot 1 as unfilled.
  ProgressStore::SetInt(keys::slotWeaponId(1), 1);
  ProgressStore::Flush();
  // The marker is stored after the defaults have been flushed; if the game stops in between,
  // FirstTime is still 0 and the next run writes them again.
  ProgressStore::SetInt(keys::FirstTime, 1);
  ProgressStore::Flush();
}

void Shop::SaveProgress() { ProgressStore::Flush(); }

void Shop::Awake() {
  if (catalog == nullptr) {
    platform::Log::error("Shop: no catalogue; the shop changes nothing");
    return;
  }
  SetFirstRunDefaults(*catalog);
  platform::Analytics::screenVisit(kScreenVisit);
  // The callback captures this; the wallet is a member, so the two share a lifetime. It shows the
  // stored amount it is handed.
  wallet.onSaved = [this](int stored) {
    if (totalCoinsText != nullptr) totalCoinsText->setText(platform::NumberFormat::count(stored));
  };
}

void Shop::Start() {
  platform::Time::timeScale = 1.f;
  // Must come before wallet.load, so that the balance loaded is the testing one.
  if (isTesting) ProgressStore::SetInt(keys::TotalCoins, testingCoins);
  wallet.load();
  TotalPotions = ProgressStore::GetInt(keys::TotalPotions);
  // An absent stock is the battle's own default: written back as 0 it would take a new
  // player's boosts away before level 2's boost tutorial, which then never comes.
  TotalBoosts = ProgressStore::GetInt(keys::TotalBoost, keys::kBattleDefaultBoosts);
  // The wallet keys are written back so that they exist from the first visit on.
  ProgressStore::SetInt(keys::TotalCoins, wallet.coins);
  ProgressStore::SetInt(keys::TotalPotions, TotalPotions);
  ProgressStore::SetInt(keys::TotalBoost, TotalBoosts);
  showCounters();
  if (catalog != nullptr) {
    for (const ShopCategory category : kShopCategories) ShopInventory(category, *catalog).applyDamageFloor();
  }
  ProgressStore::Flush();
}

void Shop::OnDestroy() { SaveProgress(); }

void Shop::showCounters() const {
  using platform::NumberFormat;
  if (totalCoinsText != nullptr) totalCoinsText->setText(NumberFormat::count(wallet.coins));
  if (totalBoostText != nullptr) totalBoostText->setText(NumberFormat::count(TotalBoosts));
  if (totalPotionsText != nullptr) totalPotionsText->setText(NumberFormat::count(TotalPotions));
}

}  // namespace deckguard
