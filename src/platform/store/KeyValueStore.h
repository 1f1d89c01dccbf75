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
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

enum class ValueType { Int, Float, Bool, Text };

using StoreValue = std::variant<std::int32_t, float, bool, std::string>;

const char* toString(ValueType t);
ValueType typeOf(const StoreValue& v);

class KeyValueStore {
 public:
  // A store with no file behind it: Flush() keeps everything in memory and succeeds.
  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key) const { return GetFloat(key, 0.f); }
  float GetFloat(std::string_view key, float defaultValue) const;
  bool GetBool(std::string_view key) const { return GetBool(key, false); }
  bool GetBool(std::string_view key, bool defaultValue) const;
  std::optional<std::string> GetString(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes the changes since the last flush durable. Returns false (and logs) when the file
  // cannot be written; the in-memory values stay as they are and the next flush retries.
  bool Flush();

  // Every key in memory, sorted by name.
  const std::map<std::string, StoreValue, std::less<>>& values() const { return values_; }
  std::size_t dirtyCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

 private:
  friend class StoreFile;
  void set(std::string_view key, StoreValue v);

  std::map<std::string, StoreValue, std::less<>> values_;
  std::map<std::string, bool, std::less<>> dirty_;  // key -> still present
  bool clearAll_ = false;
  sqlite3* db_ = nullptr;       // owned by the StoreFile
  std::string table_;
};

// One SQLite file (WAL journal) holding the progress table and the platform settings table.
// A file that cannot be opened or read is moved aside (never deleted) and a fresh one is
// started, with a log line saying so.
class StoreFile {
 public:
  static constexpr const char* kFileName = "progress.db";

  // Opens (or creates) `directory`/progress.db. Never fails: at worst both stores run in
  // memory only, with an error logged.
  explicit StoreFile(const std::filesystem::path& directory);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  KeyValueStore& progress() { return progress_; }
  KeyValueStore& settings() { return settings_; }
  const std::filesystem::path& path() const { return path_; }
  bool isDurable() const { return db_ != nullptr; }
  // Where a damaged file was moved, if one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  bool openAndLoad();
  bool load(KeyValueStore& store, const char* table);

  std::filesystem::path path_;
  std::optional<std::filesystem::path> movedAside_;
  sqlite3* db_ = nullptr;
  KeyValueStore progress_;
  KeyValueStore settings_;
};

}  // namespace platform
