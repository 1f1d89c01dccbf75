// SPDX-License-Identifier: MIT
// The SQL side of one table of the store file ("progress" or "settings"): reads its rows
// and writes a batch of changes in one transaction through statements prepared once.
//
// A row is (key TEXT PRIMARY KEY, type TEXT, value ANY): the type is a tag of
// valueTypeFromString and the value is SQLite's integer (int, bool as 0/1), real (float;
// SQLite keeps a NaN as NULL) or text.
#pragma once

#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class StoreTable {
 public:
  // SQLite's result code and message of a failed call.
  struct Failure {
    int code = 0;
    std::string message;
  };

  // `db` must outlive this object. Nothing is prepared yet.
  StoreTable(sqlite3* db, std::string table) : db_(db), table_(std::move(table)) {}
  ~StoreTable();
  StoreTable(const StoreTable&) = delete;
  StoreTable& operator=(const StoreTable&) = delete;

  // Reads every row into `out`. A row whose type tag is unknown or whose value does not fit
  // its type is skipped with a warning. Returns false (with `failure` set) when the table
  // cannot be read at all.
  bool load(StoreValues& out, Failure& failure);

  // Prepares the statements write() uses. Returns false (with `failure` set) when the table
  // does not have the expected columns or the database fails.
  bool prepare(Failure& failure);

  // In one transaction: empties the table first when `clearAll`, then writes each key of
  // `changed` with its value from `values`, or deletes its row when `values` lacks it.
  // Returns false and logs the reason when the transaction could not be committed; the
  // file then holds exactly what it held before.
  bool write(bool clearAll, const StoreKeys& changed, const StoreValues& values);

  const std::string& name() const { return table_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  bool prepareOne(const std::string& sql, Statement& into, Failure& failure);
  // Runs a statement that returns no rows and resets it; false on any error, whose code and
  // message are kept in lastFailure_.
  bool run(sqlite3_stmt* s);
  bool writeValue(const std::string& key, const StoreValue& value);
  bool removeKey(const std::string& key);

  sqlite3* db_;
  std::string table_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement remove_;
  Statement clear_;
  Failure lastFailure_;
};

}  // namespace platform
