// SPDX-License-Identifier: MIT
#include "shop/ShopEssentials.h"

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Label.h"

namespace deckguard {

using platform::NumberFormat;
using platform::ProgressStore;

// Fills the two counters from the saved totals whenever the window is enabled, skipping a label
// that is not set; the totals are not watched afterwards, and disabling flushes the store.
void ShopEssentials::OnEnable() {
  if (potionsCount != nullptr) potionsCount->setText(NumberFormat::times(ProgressStore::GetInt(keys::TotalPotions)));
  if (boostsCount != nullptr) boostsCount->setText(NumberFormat::times(ProgressStore::GetInt(keys::TotalBoost)));
}

void ShopEssentials::OnDisable() { ProgressStore::Flush(); }

}  // namespace deckguard
