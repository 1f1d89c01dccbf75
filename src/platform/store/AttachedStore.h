// SPDX-License-Identifier: MIT
// The store behind one of the static fronts (ProgressStore, SettingsStore): the attached one,
// or a process-wide in-memory store until one is attached.
#pragma once

#include "platform/store/KeyValueStore.h"

namespace platform {

class AttachedStore {
 public:
  void attach(KeyValueStore* store) { attached_ = store; }
  KeyValueStore& get() { return attached_ != nullptr ? *attached_ : memoryOnly_; }

 private:
  KeyValueStore* attached_ = nullptr;  // not owned
  KeyValueStore memoryOnly_;
};

}  // namespace platform
