// SPDX-License-Identifier: MIT
#include "platform/store/SettingsStore.h"

#include "platform/store/StoreFlushEvent.h"

namespace platform {

namespace {
KeyValueStore*& attached() {
  static KeyValueStore* s = nullptr;
  return s;
}
}  // namespace

void SettingsStore::attach(KeyValueStore* store) { attached() = store; }

KeyValueStore& SettingsStore::store() {
  static KeyValueStore memoryOnly;
  KeyValueStore* s = attached();
  return s ? *s : memoryOnly;
}

bool SettingsStore::Flush() { return flushAndTrace(store(), "settings"); }

}  // namespace platform
