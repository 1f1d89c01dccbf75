// SPDX-License-Identifier: MIT
#include "foundation/ContentJson.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include <fmt/format.h>

namespace deckguard::content {

// Parses JSON files and reads their fields with type checks. Failures travel in two ways:
// readJsonFile returns nullopt and fills the error text, while Fields throws ContentError from its
// constructor and from fail. The getters look a key up through find and then check its type. A
// fallback stands in for a missing key, not for a value of the wrong type, which still throws.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = fmt::format("{}: not valid JSON: {}", file.string(), e.what());
    return std::nullopt;
  }
}

Fields::Fields(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) throw ContentError{fmt::format("{}: must be an object", where_)};
}

// Does not return: the getters use the pointer from find right after a failed null test, relying
// on the throw. With where_ "tips.json", a missing list reads: tips.json: "tips" is missing.
void Fields::fail(std::string_view key, std::string_view problem) const {
  throw ContentError{fmt::format("{}: \"{}\" {}", where_, key, problem)};
}

// A key present with a JSON null is found, so the getters reject it by type instead of using the
// fallback.
const nlohmann::json* Fields::find(std::string_view key) const {
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool Fields::has(std::string_view key) const { return find(key) != nullptr; }

std::string Fields::text(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) fail(key, "is missing");
  if (!v->is_string()) fail(key, "must be a text");
  return v->get<std::string>();
}

std::string Fields::text(std::string_view key, std::string_view fallback) const {
  return has(key) ? text(key) : std::string(fallback);
}

std::int32_t Fields::integer(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) fail(key, "is missing");
  if (!v->is_number_integer()) fail(key, "must be a whole number");
  // Read as 64 bits so that the range is tested before narrowing: 2147483648 is reported instead
  // of wrapping to a negative number.
  const auto value = v->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    fail(key, "is out of range");
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t Fields::integer(std::string_view key, std::int32_t fallback) const {
  return has(key) ? integer(key) : fallback;
}

float Fields::number(std::string_view key, float fallback) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return fallback;
  // Whole numbers pass too, so 2 reads as 2.0.
  if (!v->is_number()) fail(key, "must be a number");
  return v->get<float>();
}

bool Fields::boolean(std::string_view key, bool fallback) const { return optionalBoolean(key).value_or(fallback); }

std::optional<bool> Fields::optionalBoolean(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_boolean()) fail(key, "must be true or false");
  return v->get<bool>();
}

const nlohmann::json& Fields::array(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) fail(key, "is missing");
  if (!v->is_array()) fail(key, "must be a list");
  return *v;
}

// Throws at the first key outside the list, so a misspelt optional field is reported instead of
// silently giving its fallback.
void Fields::onlyKnown(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) fail(key, "is not a known field");
  }
}

}  // namespace deckguard::content
