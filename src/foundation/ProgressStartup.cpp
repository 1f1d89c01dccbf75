// SPDX-License-Identifier: MIT
#include "foundation/ProgressStartup.h"

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

// Prepares the saved progress at launch. The wipe must come first: it also deletes "NewUser" and
// "Once", so a player with an unfinished tutorial is marked as new and granted the coins again.
void ProgressStartup::wipeUnfinishedTutorial() {
  if (ProgressStore::GetInt(keys::TuT) == 0) ProgressStore::DeleteAll();
}

bool ProgressStartup::markPlayer() {
  if (ProgressStore::GetString(keys::NewUser) == keys::No) return true;
  ProgressStore::SetString(keys::NewUser, keys::Yes);
  ProgressStore::Flush();
  return false;
}

void ProgressStartup::grantStartingCoins() {
  // The non-zero marker stored below makes a second call leave the coins alone.
  if (ProgressStore::GetInt(keys::Once) != 0) return;
  ProgressStore::SetInt(keys::Once, kCoinsGranted);
  ProgressStore::SetInt(keys::TotalCoins, kStartingCoins);
}

bool ProgressStartup::run() {
  wipeUnfinishedTutorial();
  if (markPlayer()) return true;
  grantStartingCoins();
  return false;
}

}  // namespace deckguard
