// SPDX-License-Identifier: MIT
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <cctype>

#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Written to the file's user_version; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;
// A flush waits this long for a lock held by another connection before it fails. Only a
// tool on the same file would hold one: other copies of the game are kept out by StoreLock.
constexpr int kBusyTimeoutMs = 100;
// Copies of damaged files kept before the store gives up and runs in memory.
constexpr int kMaxDamagedCopies = 1000;

constexpr const char* kProgressTable = "progress";
constexpr const char* kSettingsTable = "settings";
// What sqlite_schema and each table's columns read as in a store of this game.
constexpr const char* kExpectedObjects = "table progress, table settings";
constexpr const char* kExpectedColumns = "key, type, value";

// Both tables have one row per key. STRICT with an ANY value keeps each value exactly in
// the SQLite type it was written with.
std::string createSchemaSql() {
  constexpr const char* table =
      "CREATE TABLE {}(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;";
  return fmt::format("BEGIN IMMEDIATE; {} {} PRAGMA user_version = {}; COMMIT;", fmt::format(table, kProgressTable),
                     fmt::format(table, kSettingsTable), kSchemaVersion);
}

// Runs `sql` and returns the first column of its first row as text (empty when there is no
// row). On failure returns SQLite's result code with `error` set.
int queryText(sqlite3* db, const std::string& sql, std::string& result, std::string& error) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      result = text ? text : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      result.clear();
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(s);
  return rc;
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

bool existsAsAnything(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// True when a -wal file beside the database can hold no transactions: absent, empty or not a
// regular file. Only then may the database be read as immutable, which ignores the log.
bool logHoldsNothing(const fs::path& wal) {
  std::error_code ec;
  const auto status = fs::status(wal, ec);
  if (!fs::exists(status) || !fs::is_regular_file(status)) return true;
  const auto size = fs::file_size(wal, ec);
  return !ec && size == 0;
}

// A file: URI of `p` for sqlite3_open_v2, with every character that URIs reserve escaped.
std::string fileUri(const fs::path& p) {
  const std::string absolute = fs::absolute(p).string();
  std::string uri = "file:";
  for (const unsigned char c : absolute) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  return uri;
}

}  // namespace

void StoreFile::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

StoreFile::StoreFile(const fs::path& directory, Synchronous synchronous)
    : StoreFile(directory, Access::ReadWrite, synchronous) {}

StoreFile::StoreFile(const fs::path& directory, Access access, Synchronous synchronous)
    : directory_(directory), path_(directory / kFileName), access_(access), synchronous_(synchronous) {
  progress_.file_ = this;
  settings_.file_ = this;
  Contents contents;
  if (access == Access::ReadOnly) {
    const auto failure = open(Access::ReadOnly, contents);
    close();
    if (failure) {
      problem_ = failure->reason;
      Log::error("store: cannot read {} ({})", path_.string(), failure->reason);
      return;
    }
    readTheFile_ = true;
    adopt(contents, false);
    return;
  }

  const auto failure = openForWriting(contents);
  if (!failure) {
    readTheFile_ = true;
    adopt(contents, true);
    return;
  }
  close();
  problem_ = failure->reason;
  // The saved progress is still worth reading: the player plays on with it, and a later
  // flush may find the file writable.
  const auto readFailure = open(Access::ReadOnly, contents);
  close();
  if (readFailure) {
    contents = {};
    Log::error(
        "store: cannot use {} ({}) nor read it ({}); this session starts from an empty store kept in "
        "memory, and each flush tries the file again",
        path_.string(), failure->reason, readFailure->reason);
  } else {
    readTheFile_ = true;
    Log::error(
        "store: cannot write {} ({}); {}, this session's changes are kept in memory, and each flush tries "
        "the file again",
        path_.string(), failure->reason,
        existsAsAnything(path_) ? "the saved progress was read" : "no progress is saved there yet");
  }
  baseline_ = contents;
  lastRetryFailure_ = failure->reason;
  adopt(contents, false);
}

StoreFile::~StoreFile() { close(); }

std::string StoreFile::unsavedReason() const {
  if (!isDurable())
    return fmt::format("the progress was kept in memory, not saved to {} ({})", path_.string(), problem_);
  const int failed = progress_.failedFlushes() + settings_.failedFlushes();
  if (failed > 0) return fmt::format("{} flushes to {} failed", failed, path_.string());
  return {};
}

bool StoreFile::reconnect() {
  if (access_ == Access::ReadOnly || retriesAbandoned_) return false;
  Contents now;
  if (const auto failure = openForWriting(now)) {
    close();
    if (failure->reason != lastRetryFailure_) {
      Log::warning("store: {} still cannot be written ({}); the changes stay in memory", path_.string(),
                   failure->reason);
      lastRetryFailure_ = failure->reason;
    }
    return false;
  }
  if (!sameValues(now.progress, baseline_.progress) || !sameValues(now.settings, baseline_.settings)) {
    // Someone else saved in the meantime, or this session could not read the file at all:
    // writing this session's changes would overwrite progress it never saw.
    close();
    lock_.release();
    retriesAbandoned_ = true;
    problem_ = "the file holds progress this session did not start from";
    Log::error(
        "store: {} can be written again but holds progress this session did not start from; this "
        "session's changes are not saved",
        path_.string());
    return false;
  }
  baseline_ = {};
  problem_.clear();
  lastRetryFailure_.clear();
  progress_.table_ = progressTable_.get();
  settings_.table_ = settingsTable_.get();
  Log::info("store: {} can be written again; the changes kept in memory are saved from now on", path_.string());
  return true;
}

std::optional<StoreFile::OpenFailure> StoreFile::openForWriting(Contents& out) {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) return OpenFailure{fmt::format("cannot create the folder {}: {}", directory_.string(), ec.message())};
  switch (lock_.acquire(directory_)) {
    case StoreLock::Result::Acquired:
      break;
    case StoreLock::Result::HeldElsewhere:
      return OpenFailure{"another copy of the game is using this save folder"};
    case StoreLock::Result::Unsupported:
      // A file system without locks must not keep the game from saving.
      if (!warnedNoLock_)
        Log::warning("store: {}; a second copy of the game on this folder would not be noticed", lock_.error());
      warnedNoLock_ = true;
      break;
    case StoreLock::Result::Failed:
      return OpenFailure{lock_.error()};
  }
  auto failure = open(Access::ReadWrite, out);
  if (failure && failure->fault != Fault::Unavailable) {
    close();
    if (!moveAside()) {
      failure->reason += "; the file could not be moved aside";
      failure->fault = Fault::Unavailable;
    } else {
      Log::error("store: {} could not be read ({}); moved it to {} and started a fresh store", path_.string(),
                 failure->reason, movedAside_->string());
      out = {};
      failure = open(Access::ReadWrite, out);
    }
  }
  if (failure) {
    close();
    lock_.release();
  }
  return failure;
}

std::optional<StoreFile::OpenFailure> StoreFile::open(Access access, Contents& out) {
  if (access == Access::ReadOnly && !existsAsAnything(path_)) return std::nullopt;  // nothing saved yet
  auto failure = connect(access, false);
  bool isNew = false;
  if (!failure) failure = inspect(out, isNew);
  if (failure && access == Access::ReadOnly && failure->fault == Fault::Unavailable &&
      logHoldsNothing(withSuffix(path_, "-wal"))) {
    // A read-only folder or a -shm file that cannot be used: with no log to replay, the
    // database file alone holds everything and can be read without locks or shared memory.
    close();
    out = {};
    if (!connect(access, true) && !inspect(out, isNew)) return std::nullopt;
    close();
    out = {};
  }
  if (failure || access == Access::ReadOnly) return failure;
  return makeWritable(isNew);
}

std::optional<StoreFile::OpenFailure> StoreFile::connect(Access access, bool immutable) {
  sqlite3* raw = nullptr;
  const std::string name = immutable ? fileUri(path_) + "?immutable=1" : path_.string();
  const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // SQLite hands out a handle even when opening fails; it must be closed all the same.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    return OpenFailure{fmt::format("cannot open: {}", raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))};
  }
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  return std::nullopt;
}

std::optional<StoreFile::OpenFailure> StoreFile::inspect(Contents& out, bool& isNew) {
  sqlite3* db = db_.get();
  std::string result;
  std::string error;
  // Only SQLite's own verdict on the file's content makes it damaged; every other error
  // (I/O, a full disk, a log that cannot be opened, a lock) says nothing against it.
  const auto failed = [](int code, std::string reason) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return OpenFailure{std::move(reason), damaged ? Fault::Damaged : Fault::Unavailable};
  };
  // The first read is where a file that is not a database shows itself, then its integrity,
  // then its schema.
  if (const int code = queryText(db, "PRAGMA integrity_check", result, error); code != SQLITE_OK) {
    return failed(code, error);
  }
  if (result != "ok") return OpenFailure{"integrity check: " + result, Fault::Damaged};
  if (auto failure = checkSchema(isNew)) return failure;
  if (isNew) return std::nullopt;
  StoreTable::Failure tableFailure;
  if (!StoreTable(db, kProgressTable).load(out.progress, tableFailure) ||
      !StoreTable(db, kSettingsTable).load(out.settings, tableFailure)) {
    return failed(tableFailure.code, tableFailure.message);
  }
  return std::nullopt;
}

std::optional<StoreFile::OpenFailure> StoreFile::checkSchema(bool& isNew) {
  sqlite3* db = db_.get();
  std::string version;
  std::string objects;
  std::string error;
  const auto unavailable = [](std::string reason) { return OpenFailure{std::move(reason)}; };
  if (queryText(db, "PRAGMA user_version", version, error) != SQLITE_OK) return unavailable(error);
  if (queryText(db, "SELECT count(*) FROM sqlite_schema", objects, error) != SQLITE_OK) return unavailable(error);
  isNew = version == "0" && objects == "0";
  if (isNew) return std::nullopt;
  const auto foreign = [&](const std::string& what) {
    return OpenFailure{fmt::format("not a store of this game ({})", what), Fault::Foreign};
  };
  if (version != std::to_string(kSchemaVersion)) return foreign(fmt::format("schema version {}", version));
  std::string names;
  if (queryText(db,
                "SELECT group_concat(type || ' ' || name, ', ') FROM (SELECT type, name FROM sqlite_schema ORDER BY "
                "name)",
                names, error) != SQLITE_OK) {
    return unavailable(error);
  }
  if (names != kExpectedObjects) return foreign("it holds " + names);
  for (const char* table : {kProgressTable, kSettingsTable}) {
    std::string columns;
    const std::string sql = fmt::format(
        "SELECT group_concat(name, ', ') FROM (SELECT name FROM pragma_table_info('{}') ORDER BY cid)", table);
    if (queryText(db, sql, columns, error) != SQLITE_OK) return unavailable(error);
    if (columns != kExpectedColumns) return foreign(fmt::format("table {} has the columns {}", table, columns));
  }
  return std::nullopt;
}

std::optional<StoreFile::OpenFailure> StoreFile::makeWritable(bool isNew) {
  sqlite3* db = db_.get();
  std::string result;
  std::string error;
  if (isNew) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, createSchemaSql().c_str(), nullptr, nullptr, &message);
    error = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if (code != SQLITE_OK) return OpenFailure{"creating the tables: " + error};
  }
  if (queryText(db, "PRAGMA journal_mode = WAL", result, error) != SQLITE_OK) return OpenFailure{error};
  if (result != "wal") {
    Log::warning("store: {} cannot use a write-ahead log here (journal mode {})", path_.string(), result);
  }
  const char* syncSql = synchronous_ == Synchronous::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
  if (queryText(db, syncSql, result, error) != SQLITE_OK) return OpenFailure{error};

  // SQLite may open a file read-only without saying so (a file or -shm index this user may
  // only read): taking the write lock once shows whether flushes could commit.
  if (sqlite3_db_readonly(db, "main") == 1) return OpenFailure{"the file is read-only"};
  if (queryText(db, "BEGIN IMMEDIATE", result, error) != SQLITE_OK) return OpenFailure{error};
  if (queryText(db, "ROLLBACK", result, error) != SQLITE_OK) return OpenFailure{error};

  progressTable_ = std::make_unique<StoreTable>(db, kProgressTable);
  settingsTable_ = std::make_unique<StoreTable>(db, kSettingsTable);
  StoreTable::Failure failure;
  if (!progressTable_->prepare(failure) || !settingsTable_->prepare(failure)) return OpenFailure{failure.message};
  return std::nullopt;
}

void StoreFile::adopt(Contents& contents, bool durable) {
  progress_.values_ = std::move(contents.progress);
  settings_.values_ = std::move(contents.settings);
  progress_.table_ = durable ? progressTable_.get() : nullptr;
  settings_.table_ = durable ? settingsTable_.get() : nullptr;
}

bool StoreFile::moveAside() {
  if (!existsAsAnything(path_)) return false;
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const fs::path target = withSuffix(path_, ".damaged-" + std::to_string(n));
    if (existsAsAnything(target)) continue;
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) return false;
    movedAside_ = target;
    // The log holds the file's latest transactions and goes with it, so that the copy opens
    // as it was. Left here it would be replayed into the fresh file. The shared-memory index
    // is rebuilt from the log and can simply go.
    const fs::path wal = withSuffix(path_, "-wal");
    if (existsAsAnything(wal)) {
      fs::rename(wal, withSuffix(target, "-wal"), ec);
      if (ec) fs::remove(wal, ec);
      if (existsAsAnything(wal)) return false;
    }
    fs::remove(withSuffix(path_, "-shm"), ec);
    return true;
  }
  return false;
}

void StoreFile::close() {
  progress_.table_ = nullptr;
  settings_.table_ = nullptr;
  progressTable_.reset();
  settingsTable_.reset();
  db_.reset();
}

}  // namespace platform
