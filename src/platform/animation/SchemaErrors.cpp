// SPDX-License-Identifier: MIT
#include "platform/animation/SchemaErrors.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/ContentFields.h"

namespace platform {

// Turns typed reads of JSON members into values plus a list of error lines. The member readers
// look a key up, return the fallback or nullopt when it is absent, and pass a wrong type to add(),
// so reading carries on after a mistake. floatOf() and intOf() only convert and report nothing,
// which leaves the message to their caller.
void SchemaErrors::add(std::string_view where, std::string_view what) {
  if (where.empty()) {
    lines_.push_back(fmt::format("{}: {}", source_, what));
  } else {
    lines_.push_back(fmt::format("{}: {}: {}", source_, where, what));
  }
}

void SchemaErrors::checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                             std::string_view where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      add(where, fmt::format("unknown key \"{}\"", key));
  }
}

float SchemaErrors::number(const nlohmann::json& object, std::string_view key, float fallback, std::string_view where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  const auto value = floatOf(*it);
  if (!value) {
    // floatOf() refuses both non-numbers and numbers a float cannot hold, so the JSON type picks
    // the message: 1e39 is out of range, while a quoted "1" must be a number.
    add(where, fmt::format("\"{}\" {}", key, it->is_number() ? "is out of range" : "must be a number"));
    return fallback;
  }
  return *value;
}

std::optional<float> SchemaErrors::floatOf(const nlohmann::json& value) { return content::Fields::asFloat(value); }

std::optional<int> SchemaErrors::intOf(const nlohmann::json& value) {
  const auto whole = content::Fields::asWholeNumber(value);
  // The range is tested on the whole number before narrowing, so 2147483648 gives nullopt instead
  // of a changed value.
  if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*whole);
}

bool SchemaErrors::boolean(const nlohmann::json& object, std::string_view key, bool fallback, std::string_view where) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Numbers are not converted: 0 or 1 is reported and reads as the fallback.
  if (!it->is_boolean()) {
    add(where, fmt::format("\"{}\" must be true or false", key));
    return fallback;
  }
  return it->get<bool>();
}

std::optional<std::string> SchemaErrors::string(const nlohmann::json& object, std::string_view key,
                                                std::string_view where) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (!it->is_string()) {
    add(where, fmt::format("\"{}\" must be a string", key));
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace platform
