// SPDX-License-Identifier: MIT
#include "foundation/ProgressStartup.h"

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

bool ProgressStartup::run() {
  using platform::ProgressStore;
  if (ProgressStore::GetInt(keys::TuT) == 0) ProgressStore::DeleteAll();
  if (ProgressStore::GetString(keys::NewUser) == "No") return true;

  ProgressStore::SetString(keys::NewUser, "Yes");
  ProgressStore::Flush();
  // The grant is made durable by the next flush of whatever the player does first.
  if (ProgressStore::GetInt(keys::Once) == 0) {
    ProgressStore::SetInt(keys::Once, kCoinsGranted);
    ProgressStore::SetInt(keys::TotalCoins, kStartingCoins);
  }
  return false;
}

}  // namespace deckguard
