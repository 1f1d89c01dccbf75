// SPDX-License-Identifier: MIT
// The fields of one JSON object of a content file, read with their types and ranges checked,
// the one way every content loader reads its records.
//
// Error policy: a field that is missing (when required), of the wrong type, a number that is
// not finite or outside its range (or outside what its C++ type holds: a float beyond
// 3.4e38, a whole number beyond 32 bits), or a field no reader knows, is a ContentError whose
// message names the place: `where` (the file and the record, "levels/level_03.json: level 3,
// wave 2, entry 1") and the field ("\"monsterRate\" must be a number"). Loaders catch it at
// their boundary and report the file as broken; nothing else is thrown.
//
// A reader given a `Problems` list instead records each problem there and reads the field as
// its fallback, so that one pass can list every problem of a file (the animation schema does);
// the checks and the messages are the same.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::content {

struct ContentError {
  std::string message;
};

// Problems found by collecting readers, one line each ("<where>: \"<field>\" <problem>").
using Problems = std::vector<std::string>;

class Fields {
 public:
  // Throws ContentError when `object` is not a JSON object (or records it and reads as an
  // empty object when `problems` is given).
  Fields(const nlohmann::json& object, std::string where, Problems* problems = nullptr);

  // Required fields: missing is a problem.
  std::string text(std::string_view key) const;
  std::int32_t integer(std::string_view key) const;
  float number(std::string_view key) const;
  // Optional fields: absent reads as the fallback; present must be of the right kind.
  std::string text(std::string_view key, std::string_view fallback) const;
  std::int32_t integer(std::string_view key, std::int32_t fallback) const;
  std::int32_t integer(std::string_view key, std::int32_t fallback, std::int32_t min, std::int32_t max) const;
  std::int64_t wholeNumber(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const;
  float number(std::string_view key, float fallback) const;
  float number(std::string_view key, float fallback, float min, float max) const;
  bool boolean(std::string_view key, bool fallback) const;
  std::optional<bool> optionalBoolean(std::string_view key) const;
  std::optional<std::string> optionalText(std::string_view key) const;
  // A list or an object member, required; a collecting reader reads a wrong one as empty.
  const nlohmann::json& array(std::string_view key) const;
  const nlohmann::json& object(std::string_view key) const;
  bool has(std::string_view key) const;
  // The member as it is, or nullptr when absent (the caller checks its type).
  const nlohmann::json* find(std::string_view key) const;
  // A problem with any field not in `known`: catches misspelt field names.
  void onlyKnown(std::initializer_list<std::string_view> known) const;

  // Reports a problem with `key` (throws, or records it for a collecting reader).
  void problem(std::string_view key, std::string_view what) const;
  // Always throws: for rules a loader checks beyond the types.
  [[noreturn]] void fail(std::string_view key, std::string_view what) const;
  const std::string& where() const { return where_; }

  // The checks, for readers that hold a value rather than an object: a number as a float or
  // a 32-bit whole number, nothing when it is not one (non-finite, out of range, fractional).
  static std::optional<float> asFloat(const nlohmann::json& value);
  static std::optional<std::int64_t> asWholeNumber(const nlohmann::json& value);

 private:
  const nlohmann::json& object_;
  std::string where_;
  Problems* problems_;
};

}  // namespace platform::content
