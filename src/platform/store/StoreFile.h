// SPDX-License-Identifier: MIT
// One SQLite file, `progress.db` in the save folder, holding the progress table and the
// platform settings table, each behind its own KeyValueStore.
//
// The file uses a write-ahead log: a flush appends its transaction to progress.db-wal and
// is complete when its commit record is written, so a process killed at any moment leaves
// every completed flush in place and never a half-written one. A file that cannot be
// opened or read (not a database, a foreign schema, a failed integrity check) is moved
// aside to progress.db.damaged-<n>, never deleted, and a fresh store starts, with an error
// logged saying so. If even that fails, both stores keep values in memory only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTable.h"

struct sqlite3;

namespace platform {

class StoreFile {
 public:
  static constexpr const char* kFileName = "progress.db";

  // How far a completed flush survives. Both survive a killed process; Full also survives
  // a power loss or an operating-system crash, at the price of an fsync per flush.
  enum class Synchronous { Normal, Full };
  static constexpr Synchronous kDefaultSynchronous = Synchronous::Normal;

  // Opens (or creates) `directory`/progress.db, creating the directory when needed, and
  // loads both tables. Never fails: at worst both stores run in memory only, with an error
  // logged. Nothing is flushed on destruction.
  explicit StoreFile(const std::filesystem::path& directory, Synchronous synchronous = kDefaultSynchronous);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Owned by this object; a store attached to ProgressStore / SettingsStore must be
  // detached before this object is destroyed.
  KeyValueStore& progress() { return progress_; }
  KeyValueStore& settings() { return settings_; }
  const std::filesystem::path& path() const { return path_; }
  bool isDurable() const { return db_ != nullptr; }
  // Where a damaged file was moved, if one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct OpenFailure {
    std::string reason;
    bool fileAtFault = true;  // false: the file may be fine (busy, out of memory, disk full)
  };

  std::optional<OpenFailure> tryOpen();
  std::optional<OpenFailure> prepareSchema();
  std::optional<OpenFailure> fail(int code, const std::string& what);
  bool moveAside();
  void runInMemory(const std::string& reason);
  void close();

  std::filesystem::path path_;
  Synchronous synchronous_;
  std::optional<std::filesystem::path> movedAside_;
  // Declared before the tables and stores so that it closes after their statements finalize.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  std::unique_ptr<StoreTable> progressTable_;
  std::unique_ptr<StoreTable> settingsTable_;
  KeyValueStore progress_;
  KeyValueStore settings_;
};

}  // namespace platform
