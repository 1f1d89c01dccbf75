// SPDX-License-Identifier: MIT
// Flushes a store and reports it as a "flush" event {"store": name, "keys": pending changes
// before the flush, "ok": result}, so the headless runner can list every flush.
#pragma once

#include "platform/core/EventTrace.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

inline bool flushAndTrace(KeyValueStore& store, const char* storeName) {
  const std::size_t keys = store.dirtyCount();
  const bool ok = store.Flush();
  if (EventTrace::enabled()) EventTrace::emit("flush", {{"store", storeName}, {"keys", keys}, {"ok", ok}});
  return ok;
}

}  // namespace platform
