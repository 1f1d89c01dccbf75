// SPDX-License-Identifier: MIT
// Collects the problems found while reading one animation content file, each as one line
// "<file>: <where>: <what>" (where = the state, transition, clip or curve), and offers the
// typed member reads the readers share. A member of the wrong type is reported and read as
// its fallback, so one pass finds every problem of a file.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SchemaErrors {
 public:
  explicit SchemaErrors(std::string source) : source_(std::move(source)) {}

  const std::string& source() const { return source_; }
  void add(std::string_view where, std::string_view what);
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }

  // Reports each member of `object` whose name is not in `allowed` (a misspelt key would
  // otherwise be ignored silently).
  void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, std::string_view where);
  // Optional members: absent reads as `fallback`, a wrong type is reported.
  float number(const nlohmann::json& object, std::string_view key, float fallback, std::string_view where);
  bool boolean(const nlohmann::json& object, std::string_view key, bool fallback, std::string_view where);
  // A string member; absent reads as nullopt, a wrong type is reported and reads as nullopt.
  std::optional<std::string> string(const nlohmann::json& object, std::string_view key, std::string_view where);

  // A value as the content reader takes numbers (platform/content): a float when it is a finite
  // number a float holds, a whole number when it fits 32 bits; nothing otherwise.
  static std::optional<float> floatOf(const nlohmann::json& value);
  static std::optional<int> intOf(const nlohmann::json& value);

 private:
  std::string source_;
  std::vector<std::string> lines_;
};

}  // namespace platform
