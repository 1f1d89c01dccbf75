// SPDX-License-Identifier: MIT
#include "platform/store/KeyValueStore.h"

#include <bit>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreTable.h"

namespace platform {

// Keeps typed values in a sorted map beside a set of keys awaiting a flush. The setters all go
// through set(), which marks a key only when its value or type changes, and DeleteKey() marks the
// key it removes. Flush() passes the marks and the values to the table and forgets the marks only
// on success.
static_assert(sizeof(int) == sizeof(std::int32_t), "the store's ints are the platform's int");

namespace {

// toString() indexes this by ValueType and typeOf() indexes kTypes by the variant's alternative,
// so the enum, the variant and both arrays must keep the same order.
constexpr const char* kTypeTags[] = {"int", "float", "bool", "text"};
constexpr ValueType kTypes[] = {ValueType::Int, ValueType::Float, ValueType::Bool, ValueType::Text};

// Floats compare by bit pattern, so that -0 replaces 0 and a NaN is not written again and again.
bool sameValue(const StoreValue& a, const StoreValue& b) {
  // Must come first: std::get<float>(b) below throws if b holds another type.
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

const char* toString(ValueType t) { return kTypeTags[static_cast<int>(t)]; }

std::optional<ValueType> valueTypeFromString(std::string_view tag) {
  for (ValueType t : kTypes) {
    if (tag == toString(t)) return t;
  }
  return std::nullopt;
}

ValueType typeOf(const StoreValue& v) { return kTypes[v.index()]; }

bool sameValues(const StoreValues& a, const StoreValues& b) {
  if (a.size() != b.size()) return false;
  // Both maps sort by the same key order, so walking them in step pairs equal keys; the size check
  // above keeps j from passing its end.
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !sameValue(i->second, j->second)) return false;
  }
  return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<bool>(&it->second);
  return v ? *v : defaultValue;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  set(key, StoreValue(std::in_place_type<std::int32_t>, value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  set(key, StoreValue(std::in_place_type<float>, value));
}
void KeyValueStore::SetBool(std::string_view key, bool value) { set(key, StoreValue(std::in_place_type<bool>, value)); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  set(key, StoreValue(std::in_place_type<std::string>, value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The key is now in dirty_ but absent from values_, which marks it for deletion at the next
  // flush.
  markDirty(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Emptying the table covers the earlier pending changes; keys set after this are marked afresh
  // and written once it is empty.
  dirty_.clear();
  clearAll_ = true;
}

bool KeyValueStore::Flush() {
  // With nothing pending, a flush succeeds without trying to reopen the file, even if the store
  // runs in memory.
  if (!clearAll_ && dirty_.empty()) return true;
  // A store of a file that runs in memory asks the file to open again; the file and the
  // table log their own failures with the reason.
  if ((table_ == nullptr && file_ != nullptr && !file_->reconnect()) ||
      (table_ != nullptr && !table_->write(clearAll_, dirty_, values_))) {
    ++failedFlushes_;
    return false;
  }
  // A store with neither table nor file skips both tests above, so it also drops its marks here
  // and reports success.
  dirty_.clear();
  clearAll_ = false;
  return true;
}

void KeyValueStore::set(std::string_view key, StoreValue v) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(v));
  } else if (sameValue(it->second, v)) {
    // Either the file already holds this value or the key is pending anyway.
    return;
  } else {
    it->second = std::move(v);
  }
  markDirty(key);
}

void KeyValueStore::markDirty(std::string_view key) {
  // The lookup takes the string_view as it is, so a std::string is built only for a key not yet
  // pending.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

}  // namespace platform
