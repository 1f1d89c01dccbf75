// SPDX-License-Identifier: MIT
// A typed key-value store kept in memory and made durable on Flush().
//
// Values are int (signed 32-bit), float (32-bit), bool or text. A key holds one value of
// one type; reading it as another type reads as absent. Writes change memory at once;
// Flush() writes only the keys changed (or deleted) since the last flush, in one SQLite
// transaction, so a crash at any moment leaves the last completed flush intact.
//
// Absent keys read as: int 0 (or the given default), bool false (or the given default),
// float 0 (or the given default), text "no value" (std::nullopt), which is distinct from the
// empty text and unequal to every text.
//
// All calls belong to the engine's main thread; the store does no locking.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class StoreFile;
class StoreTable;

enum class ValueType { Int, Float, Bool, Text };

// The alternatives are in the order of ValueType.
using StoreValue = std::variant<std::int32_t, float, bool, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;
using StoreKeys = std::set<std::string, std::less<>>;

// "int", "float", "bool", "text": the type tags of the store file and of store dumps.
const char* toString(ValueType t);
std::optional<ValueType> valueTypeFromString(std::string_view tag);
ValueType typeOf(const StoreValue& v);
// True when both hold the same keys with the same values; floats compare by bit pattern, so a
// NaN equals itself and -0 differs from 0.
bool sameValues(const StoreValues& a, const StoreValues& b);

class KeyValueStore {
 public:
  // A store with no file behind it: Flush() keeps everything in memory and succeeds. The
  // stores of a StoreFile are made by it.
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key) const { return GetFloat(key, 0.f); }
  float GetFloat(std::string_view key, float defaultValue) const;
  bool GetBool(std::string_view key) const { return GetBool(key, false); }
  bool GetBool(std::string_view key, bool defaultValue) const;
  std::optional<std::string> GetString(std::string_view key) const;

  // Replace the key's value (and type) in memory. Writing the value a key already holds
  // leaves it unchanged, so it is not written again by the next flush.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);

  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Removes every key; the next flush empties the table and then writes the keys set since.
  void DeleteAll();

  // Makes the changes since the last flush durable, in one transaction. Returns false (and
  // logs) when they did not reach the file: it cannot be written, or the store of a
  // StoreFile runs in memory (a flush then first tries to open the file again). The
  // in-memory values stay as they are and the changes stay pending, so the next flush
  // retries them. Nothing is flushed implicitly: changes not flushed when the process ends
  // are lost.
  bool Flush();

  // Every key in memory, sorted by name.
  const StoreValues& values() const { return values_; }
  // Pending changes: one per changed or deleted key, plus one for a pending DeleteAll.
  std::size_t dirtyCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
  // False when Flush() only keeps values in memory (no file, or the file could not be used).
  bool isDurable() const { return table_ != nullptr; }
  // Flushes that returned false since the store was made.
  int failedFlushes() const { return failedFlushes_; }

 private:
  friend class StoreFile;
  void set(std::string_view key, StoreValue v);
  void markDirty(std::string_view key);

  StoreValues values_;
  StoreKeys dirty_;              // keys to write (present in values_) or delete (absent)
  bool clearAll_ = false;        // the table is emptied before dirty_ is written
  StoreTable* table_ = nullptr;  // owned by the StoreFile; null while the store runs in memory
  StoreFile* file_ = nullptr;    // the owner of a store of a file, which a flush asks to reopen it
  int failedFlushes_ = 0;
};

}  // namespace platform
