// SPDX-License-Identifier: MIT
// The platform's own settings store (the daily timer's keys): a static front like
// ProgressStore, with the same contract, kept in its own table and never touched by
// ProgressStore::DeleteAll.
#pragma once

#include "platform/store/KeyValueStore.h"

namespace platform {

class SettingsStore {
 public:
  // The store behind the static calls; not owned. Until one is attached (and after
  // attach(nullptr)) a process-wide in-memory store is used.
  static void attach(KeyValueStore* store);
  static KeyValueStore& store();

  static int GetInt(std::string_view key) { return store().GetInt(key); }
  static int GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
  static std::optional<std::string> GetString(std::string_view key) { return store().GetString(key); }
  static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
  static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  // KeyValueStore::Flush, then a "flush" event {"store": "settings", "keys", "ok"}.
  static bool Flush();
};

}  // namespace platform
