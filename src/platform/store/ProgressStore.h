// SPDX-License-Identifier: MIT
// The game's saved progress: a static front for the process's progress store, read and
// written by key at the moment a value is needed. See KeyValueStore for the contract.
#pragma once

#include "platform/store/KeyValueStore.h"

namespace platform {

class ProgressStore {
 public:
  // The store behind the static calls; not owned. The caller keeps it alive while it is
  // attached; attach(nullptr) goes back to a process-wide in-memory store, which is also
  // used until anything is attached.
  static void attach(KeyValueStore* store);
  static KeyValueStore& store();

  static int GetInt(std::string_view key) { return store().GetInt(key); }
  static int GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key) { return store().GetFloat(key); }
  static float GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
  static bool GetBool(std::string_view key) { return store().GetBool(key); }
  static bool GetBool(std::string_view key, bool defaultValue) { return store().GetBool(key, defaultValue); }
  static std::optional<std::string> GetString(std::string_view key) { return store().GetString(key); }
  static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
  static void SetBool(std::string_view key, bool value) { store().SetBool(key, value); }
  static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  // Removes every progress key; the settings store is not touched.
  static void DeleteAll() { store().DeleteAll(); }
  // KeyValueStore::Flush, then a "flush" event {"store": "progress", "keys": pending
  // changes, "ok": result} for the headless runner's event list.
  static bool Flush();
};

}  // namespace platform
