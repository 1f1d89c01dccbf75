// SPDX-License-Identifier: MIT
// Reading content files: a JSON file parsed with a clear error, and typed fields read with
// the place they came from, so that a broken file is reported by file, record and field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace deckguard::content {

// Thrown while a record is read; caught at the loader's boundary and turned into an error
// text. `where` names the record ("level 3, wave 2, entry 1").
struct ContentError {
  std::string message;
};

// Reads and parses a JSON file; on failure returns nothing and sets `error`.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error);

// A JSON object read field by field. Every accessor throws ContentError naming `where`
// and the field when the value is missing (for required fields) or of the wrong type.
class Fields {
 public:
  Fields(const nlohmann::json& object, std::string where);

  std::string text(std::string_view key) const;
  std::string text(std::string_view key, std::string_view fallback) const;
  std::int32_t integer(std::string_view key) const;
  std::int32_t integer(std::string_view key, std::int32_t fallback) const;
  float number(std::string_view key, float fallback) const;
  bool boolean(std::string_view key, bool fallback) const;
  std::optional<bool> optionalBoolean(std::string_view key) const;
  const nlohmann::json& array(std::string_view key) const;
  bool has(std::string_view key) const;
  // Fails on any field not in `known`: catches misspelt field names.
  void onlyKnown(std::initializer_list<std::string_view> known) const;

  [[noreturn]] void fail(std::string_view key, std::string_view problem) const;
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json* find(std::string_view key) const;
  const nlohmann::json& object_;
  std::string where_;
};

}  // namespace deckguard::content
