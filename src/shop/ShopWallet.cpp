// SPDX-License-Identifier: MIT
#include "shop/ShopWallet.h"

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

// Keeps the working coin balance in step with the stored one: a payment is checked against the
// balance in memory, then stored, reported and flushed.
void ShopWallet::load() { coins = ProgressStore::GetInt(keys::TotalCoins); }

bool ShopWallet::pay(int price) {
  if (price < 0 || coins < price) return false;
  coins -= price;
  save();
  return true;
}

void ShopWallet::save() {
  ProgressStore::SetInt(keys::TotalCoins, coins);
  if (onSaved) onSaved(ProgressStore::GetInt(keys::TotalCoins));
  ProgressStore::Flush();
}

}  // namespace deckguard
