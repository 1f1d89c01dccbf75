// SPDX-License-Identifier: MIT
#include "platform/store/ProgressStore.h"

#include "platform/store/StoreFlushEvent.h"

namespace platform {

namespace {
KeyValueStore*& attached() {
  static KeyValueStore* s = nullptr;
  return s;
}
}  // namespace

void ProgressStore::attach(KeyValueStore* store) { attached() = store; }

KeyValueStore& ProgressStore::store() {
  static KeyValueStore memoryOnly;
  KeyValueStore* s = attached();
  return s ? *s : memoryOnly;
}

bool ProgressStore::Flush() { return flushAndTrace(store(), "progress"); }

}  // namespace platform
