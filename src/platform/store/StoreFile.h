// SPDX-License-Identifier: MIT
// One SQLite file, `progress.db` in the save folder, holding the progress table and the
// platform settings table, each behind its own KeyValueStore.
//
// The file uses a write-ahead log: a flush appends its transaction to progress.db-wal and
// is complete when its commit record is written, so a process killed at any moment leaves
// every completed flush in place and never a half-written one.
//
// Opening never changes a file before it is known to be a sound store of this game. A file
// that SQLite reports as not a database or corrupt, or another program's database, is moved
// aside to progress.db.damaged-<n> exactly as it was, and a fresh store starts. Any other
// failure (a read-only folder, a full disk, a -wal or -shm file that cannot be opened, another
// copy of the game holding the folder's lock) leaves the file alone: the saved progress is
// read if it can be, the stores run in memory, an error is logged, and each flush tries the
// file again. Such a retry writes only when the file still holds what this session read, so
// progress saved by someone else is never overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreLock.h"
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

  // ReadWrite: the game's store, made durable on each flush. ReadOnly: reads what the file
  // holds and never creates, changes, locks or moves anything (store dumps, tools); its
  // flushes keep changes in memory and fail.
  enum class Access { ReadWrite, ReadOnly };

  // Opens (or creates) `directory`/progress.db, creating the directory when needed, and
  // loads both tables. Never fails: at worst both stores run in memory, with an error
  // logged. Nothing is flushed on destruction.
  explicit StoreFile(const std::filesystem::path& directory, Synchronous synchronous = kDefaultSynchronous);
  StoreFile(const std::filesystem::path& directory, Access access, Synchronous synchronous = kDefaultSynchronous);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Owned by this object; a store attached to ProgressStore / SettingsStore must be
  // detached before this object is destroyed.
  KeyValueStore& progress() { return progress_; }
  KeyValueStore& settings() { return settings_; }
  const std::filesystem::path& path() const { return path_; }
  // True while flushes write to the file.
  bool isDurable() const { return db_ != nullptr; }
  // True when the stores started from what the file holds (it was read, or holds nothing
  // yet); false when it could not be read, so the stores started empty.
  bool hasReadTheFile() const { return readTheFile_; }
  // Why the file is not written (or could not be read); empty while all is well.
  const std::string& problem() const { return problem_; }
  // Why changes flushed so far did not all reach the file (the stores run in memory, or
  // flushes failed), or "" when every one did. The headless runner and the windowed game
  // fail their exit status with it.
  std::string unsavedReason() const;
  // Where a damaged file was moved, if one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  friend class KeyValueStore;

  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  enum class Fault {
    Unavailable,  // the file may be fine: it is kept as it is and tried again later
    Damaged,      // SQLite says it is not a database, or corrupt
    Foreign,      // a sound database that is not a store of this game
  };
  struct OpenFailure {
    std::string reason;
    Fault fault = Fault::Unavailable;
  };
  // What the two tables hold.
  struct Contents {
    StoreValues progress;
    StoreValues settings;
  };

  // Called by a store's Flush while the stores run in memory: opens the file for writing
  // again and, when it still holds what this session started from, attaches both stores to
  // it so that their pending changes are written. False while that cannot be done.
  bool reconnect();

  // Takes the folder's lock and opens the file for writing, moving a damaged or foreign
  // file aside and starting a fresh one. On success the tables are ready for writing.
  std::optional<OpenFailure> openForWriting(Contents& out);
  // One attempt to open the file and read both tables; for ReadWrite also makes it ready
  // for writing once it is known to be a sound store.
  std::optional<OpenFailure> open(Access access, Contents& out);
  std::optional<OpenFailure> connect(Access access, bool immutable);
  // Reads only: integrity, schema, both tables. `isNew` when the file holds nothing at all.
  std::optional<OpenFailure> inspect(Contents& out, bool& isNew);
  std::optional<OpenFailure> checkSchema(bool& isNew);
  std::optional<OpenFailure> makeWritable(bool isNew);
  void adopt(Contents& contents, bool durable);
  bool moveAside();
  void close();

  std::filesystem::path directory_;
  std::filesystem::path path_;
  Access access_;
  Synchronous synchronous_;
  std::optional<std::filesystem::path> movedAside_;
  bool readTheFile_ = false;
  std::string problem_;
  // While in memory: what the file held when this session read it (empty when it could
  // not be read). A retry writes only onto a file that still holds exactly this.
  Contents baseline_;
  bool retriesAbandoned_ = false;
  bool warnedNoLock_ = false;
  std::string lastRetryFailure_;
  // Declared before the connection so that the lock is dropped after the file is closed.
  StoreLock lock_;
  // Declared before the tables and stores so that it closes after their statements finalize.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  std::unique_ptr<StoreTable> progressTable_;
  std::unique_ptr<StoreTable> settingsTable_;
  KeyValueStore progress_;
  KeyValueStore settings_;
};

}  // namespace platform
