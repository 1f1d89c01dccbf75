// SPDX-License-Identifier: MIT
// Reads the fields of one JSON object of a sound or music definition with type and range
// checks. Every problem is a DefinitionError whose message names the field by its full path
// ("layers[1].freq"); the caller adds the file name. Fields that no read asked for are
// reported by finish(), so a misspelt field never passes silently. A "comment" field is
// allowed everywhere, for the author's notes.
#pragma once

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class DefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DefinitionReader {
 public:
  // `object` must outlive the reader; `where` is its path ("" at the top of the file).
  DefinitionReader(const nlohmann::json& object, std::string where);

  // A number in [min, max], or `fallback` when the field is absent.
  float number(std::string_view key, float fallback, float min, float max);
  std::int64_t integer(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max);
  bool boolean(std::string_view key, bool fallback);
  std::string text(std::string_view key, std::string fallback);
  // The field's value, or nullptr when absent; the caller checks its type.
  const nlohmann::json* child(std::string_view key);

  // The full path of a field of this object, for messages and nested readers.
  std::string path(std::string_view key) const;
  // Throws for the first field that no read asked for.
  void finish() const;
  [[noreturn]] void fail(std::string_view key, std::string_view message) const;

 private:
  const nlohmann::json& object_;
  std::string where_;
  std::set<std::string, std::less<>> used_;
};

}  // namespace platform
