// SPDX-License-Identifier: MIT
#include "platform/store/ProgressStore.h"

#include "platform/store/AttachedStore.h"
#include "platform/store/StoreFlushEvent.h"

namespace platform {

namespace {
// Forwards the static calls to one process-wide slot, created on first use. store() asks it again
// on each call, so attach() takes effect immediately.
AttachedStore& slot() {
  static AttachedStore s;
  return s;
}
}  // namespace

void ProgressStore::attach(KeyValueStore* store) { slot().attach(store); }

KeyValueStore& ProgressStore::store() { return slot().get(); }

bool ProgressStore::Flush() { return flushAndTrace(store(), "progress"); }

}  // namespace platform
