// SPDX-License-Identifier: MIT
#include "platform/store/StoreTable.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Result columns count from 0 in the order of load()'s SELECT, while bound parameters count from 1
// to match ?1 to ?3, so a change to either SQL text has to be carried over here.
constexpr int kKeyColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kKeyParam = 1;
constexpr int kTypeParam = 2;
constexpr int kValueParam = 3;

std::string columnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // The text is fetched before its length, since fetching may convert the value and change its
  // size. The explicit length keeps NUL bytes inside the text, and a NULL gives an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// The value of the row's value column as `type`, or nothing when it does not fit: the file
// may have been written by another program, so nothing in it is trusted.
std::optional<StoreValue> decodeValue(ValueType type, sqlite3_stmt* s) {
  // The stored type is read before any value, because a converting read would make
  // sqlite3_column_type unreliable.
  const int kind = sqlite3_column_type(s, kValueColumn);
  switch (type) {
    case ValueType::Int: {
      if (kind != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(s, kValueColumn);
      // Compared in 64 bits before narrowing, so 2147483648 is refused instead of turning into
      // -2147483648.
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return StoreValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(v));
    }
    case ValueType::Bool: {
      if (kind != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(s, kValueColumn);
      if (v != 0 && v != 1) return std::nullopt;
      return StoreValue(std::in_place_type<bool>, v == 1);
    }
    case ValueType::Float: {
      // SQLite cannot hold a NaN and stores NULL in its place.
      if (kind == SQLITE_NULL) return StoreValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
      // An integer is accepted as well, so a stored 3 loads as 3.0.
      if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
      const double v = sqlite3_column_double(s, kValueColumn);
      // A finite double beyond float's range, such as 1e39, is refused, while an infinity passes
      // and stays one.
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
      return StoreValue(std::in_place_type<float>, static_cast<float>(v));
    }
    case ValueType::Text:
      if (kind != SQLITE_TEXT) return std::nullopt;
      return StoreValue(std::in_place_type<std::string>, columnText(s, kValueColumn));
  }
  return std::nullopt;
}

}  // namespace

void StoreTable::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

StoreTable::~StoreTable() = default;

bool StoreTable::prepare(Failure& failure) {
  // The chain stops at the first failure and leaves the later statements unprepared. The table
  // name is spliced in because SQL parameters cannot stand for identifiers. BEGIN IMMEDIATE asks
  // for the write lock at once, so a busy database fails before any row is touched.
  return prepareOne("BEGIN IMMEDIATE", begin_, failure) && prepareOne("COMMIT", commit_, failure) &&
         prepareOne("ROLLBACK", rollback_, failure) &&
         prepareOne("REPLACE INTO " + table_ + "(key, type, value) VALUES(?1, ?2, ?3)", upsert_, failure) &&
         prepareOne("DELETE FROM " + table_ + " WHERE key = ?1", remove_, failure) &&
         prepareOne("DELETE FROM " + table_, clear_, failure);
}

bool StoreTable::prepareOne(const std::string& sql, Statement& into, Failure& failure) {
  sqlite3_stmt* s = nullptr;
  const int rc =
      sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  // On an error SQLite leaves `s` null, so `into` ends up empty.
  into.reset(s);
  if (rc == SQLITE_OK) return true;
  failure = {rc, fmt::format("table {}: {}", table_, sqlite3_errmsg(db_))};
  return false;
}

bool StoreTable::load(StoreValues& out, Failure& failure) {
  Statement select;
  if (!prepareOne("SELECT key, type, value FROM " + table_, select, failure)) return false;
  int rc = SQLITE_OK;
  // Rows go into `out` as they are read, over whatever it already held, so a read that fails
  // midway leaves the earlier rows there.
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    // Checked before columnText, which would turn an integer key 5 into the text "5".
    if (sqlite3_column_type(s, kKeyColumn) != SQLITE_TEXT) {
      Log::warning("store: skipped a row of {} whose key is not text", table_);
      continue;
    }
    std::string key = columnText(s, kKeyColumn);
    const std::string tag = columnText(s, kTypeColumn);
    const auto type = valueTypeFromString(tag);
    if (!type) {
      Log::warning("store: skipped key '{}' of {}: unknown type tag '{}'", key, table_, tag);
      continue;
    }
    auto value = decodeValue(*type, s);
    if (!value) {
      Log::warning("store: skipped key '{}' of {}: its value is not a valid {}", key, table_, tag);
      continue;
    }
    out.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc == SQLITE_DONE) return true;
  failure = {rc, fmt::format("reading table {}: {}", table_, sqlite3_errmsg(db_))};
  return false;
}

bool StoreTable::run(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) lastFailure_ = {rc, sqlite3_errmsg(db_)};
  // Reset after a failure too, so that the statement can be bound and run again. The message was
  // copied first because later SQLite calls may replace it.
  sqlite3_reset(s);
  return ok;
}

bool StoreTable::writeValue(const std::string& key, const StoreValue& value) {
  sqlite3_stmt* s = upsert_.get();
  // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the key and a text value
  // must stay unchanged until run() returns.
  sqlite3_bind_text64(s, kKeyParam, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_text(s, kTypeParam, toString(typeOf(value)), -1, SQLITE_STATIC);
  std::visit(
      [s](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          sqlite3_bind_text64(s, kValueParam, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_double(s, kValueParam, static_cast<double>(v));
        } else {
          // Integers and bools both land here, true as 1, which is the form decodeValue accepts.
          sqlite3_bind_int64(s, kValueParam, static_cast<sqlite3_int64>(v));
        }
      },
      value);
  return run(s);
}

bool StoreTable::removeKey(const std::string& key) {
  sqlite3_bind_text64(remove_.get(), kKeyParam, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  // Deleting a key that has no row still ends in SQLITE_DONE and counts as success.
  return run(remove_.get());
}

// Needs a successful prepare() first. Clearing comes before the writes, so with `clearAll` only
// keys in `changed` can remain: with `changed` {a} and `values` {a, b}, the table ends up holding
// a alone.
bool StoreTable::write(bool clearAll, const StoreKeys& changed, const StoreValues& values) {
  bool ok = run(begin_.get()) && (!clearAll || run(clear_.get()));
  for (auto key = changed.begin(); ok && key != changed.end(); ++key) {
    const auto it = values.find(*key);
    ok = it != values.end() ? writeValue(*key, it->second) : removeKey(*key);
  }
  ok = ok && run(commit_.get());
  if (ok) return true;

  // Report the first failure, not the rollback's.
  const Failure failure = lastFailure_;
  // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite already rolled back by
  // itself, there is nothing left to undo and ROLLBACK would fail.
  if (sqlite3_get_autocommit(db_) == 0) run(rollback_.get());
  Log::error("store: flush of {} changes to table {} failed ({}); the values stay in memory and the next flush retries",
             changed.size() + (clearAll ? 1 : 0), table_, failure.message);
  return false;
}

}  // namespace platform
