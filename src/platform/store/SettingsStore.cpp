// SPDX-License-Identifier: MIT
#include "platform/store/SettingsStore.h"

#include "platform/store/AttachedStore.h"
#include "platform/store/StoreFlushEvent.h"

namespace platform {

namespace {
// Routes the static settings calls through one shared slot, built on first use so that even calls
// during static initialization find it constructed.
AttachedStore& slot() {
  static AttachedStore s;
  return s;
}
}  // namespace

void SettingsStore::attach(KeyValueStore* store) { slot().attach(store); }

KeyValueStore& SettingsStore::store() { return slot().get(); }

// The name only labels the trace event; it does not select a table.
bool SettingsStore::Flush() { return flushAndTrace(store(), "settings"); }

}  // namespace platform
