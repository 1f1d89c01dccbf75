// SPDX-License-Identifier: MIT
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Written to the file's user_version; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;
// A flush waits this long for a lock held by another connection before it fails. Only a
// second copy of the game or a tool on the same file would hold one.
constexpr int kBusyTimeoutMs = 100;
// Copies of damaged files kept before the store gives up and runs in memory.
constexpr int kMaxDamagedCopies = 1000;

constexpr const char* kProgressTable = "progress";
constexpr const char* kSettingsTable = "settings";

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
int queryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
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

// Errors that say nothing against the file itself: moving it aside would not help.
bool isFileAtFault(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

bool existsAsAnything(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

void StoreFile::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

StoreFile::StoreFile(const fs::path& directory, Synchronous synchronous)
    : path_(directory / kFileName), synchronous_(synchronous) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    runInMemory(fmt::format("cannot create the folder {}: {}", directory.string(), ec.message()));
    return;
  }
  const auto failure = tryOpen();
  if (!failure) return;
  close();
  if (!failure->fileAtFault) {
    runInMemory(failure->reason);
    return;
  }
  if (!moveAside()) {
    runInMemory(failure->reason + "; the file could not be moved aside");
    return;
  }
  Log::error("store: {} could not be read ({}); moved it to {} and started a fresh store", path_.string(),
             failure->reason, movedAside_->string());
  if (const auto again = tryOpen()) runInMemory(again->reason);
}

StoreFile::~StoreFile() { close(); }

std::optional<StoreFile::OpenFailure> StoreFile::fail(int code, const std::string& what) {
  return OpenFailure{what, isFileAtFault(code)};
}

std::optional<StoreFile::OpenFailure> StoreFile::tryOpen() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite hands out a handle even when opening fails; it must be closed all the same.
  db_.reset(raw);
  if (rc != SQLITE_OK) return fail(rc, fmt::format("cannot open: {}", raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  sqlite3* db = db_.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string result;
  std::string error;
  // Nothing is changed in the file until it is known to be a sound store of this game: the
  // first read is where a file that is not a database shows itself, then its schema, then
  // its integrity. A foreign file is moved aside exactly as it was.
  if (const int code = queryText(db, "PRAGMA integrity_check", result, error); code != SQLITE_OK) {
    return fail(code, error);
  }
  if (result != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + result);
  if (auto failure = prepareSchema()) return failure;
  if (const int code = queryText(db, "PRAGMA journal_mode = WAL", result, error); code != SQLITE_OK) {
    return fail(code, error);
  }
  if (result != "wal") {
    Log::warning("store: {} cannot use a write-ahead log here (journal mode {})", path_.string(), result);
  }
  const char* syncSql = synchronous_ == Synchronous::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
  if (const int code = queryText(db, syncSql, result, error); code != SQLITE_OK) return fail(code, error);

  progressTable_ = std::make_unique<StoreTable>(db, kProgressTable);
  settingsTable_ = std::make_unique<StoreTable>(db, kSettingsTable);
  StoreValues progressValues;
  StoreValues settingsValues;
  StoreTable::Failure failure;
  if (!progressTable_->load(progressValues, failure) || !settingsTable_->load(settingsValues, failure) ||
      !progressTable_->prepare(failure) || !settingsTable_->prepare(failure)) {
    return fail(failure.code, failure.message);
  }
  progress_.values_ = std::move(progressValues);
  settings_.values_ = std::move(settingsValues);
  progress_.table_ = progressTable_.get();
  settings_.table_ = settingsTable_.get();
  return std::nullopt;
}

std::optional<StoreFile::OpenFailure> StoreFile::prepareSchema() {
  sqlite3* db = db_.get();
  std::string version;
  std::string objects;
  std::string error;
  if (const int code = queryText(db, "PRAGMA user_version", version, error); code != SQLITE_OK)
    return fail(code, error);
  if (const int code = queryText(db, "SELECT count(*) FROM sqlite_schema", objects, error); code != SQLITE_OK) {
    return fail(code, error);
  }
  if (version == "0" && objects == "0") {
    char* message = nullptr;
    const int code = sqlite3_exec(db, createSchemaSql().c_str(), nullptr, nullptr, &message);
    error = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if (code != SQLITE_OK) return fail(code, "creating the tables: " + error);
    return std::nullopt;
  }
  if (version != std::to_string(kSchemaVersion)) {
    return fail(SQLITE_FORMAT,
                fmt::format("not a store of this game (schema version {}, {} objects)", version, objects));
  }
  return std::nullopt;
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

void StoreFile::runInMemory(const std::string& reason) {
  close();
  Log::error("store: cannot use {} ({}); progress is kept in memory only and will not be saved", path_.string(),
             reason);
}

void StoreFile::close() {
  progress_.table_ = nullptr;
  settings_.table_ = nullptr;
  progressTable_.reset();
  settingsTable_.reset();
  db_.reset();
}

}  // namespace platform
