// SPDX-License-Identifier: MIT
#include "platform/content/ContentFields.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform::content {

namespace {

// Held in a static so the reference stays valid: Fields keeps it in object_, and object() hands it
// to callers who may use it long after the problem was recorded.
const nlohmann::json& emptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

const nlohmann::json& emptyArray() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}

std::string message(std::string_view where, std::string_view key, std::string_view what) {
  return fmt::format("{}: \"{}\" {}", where, key, what);
}

}  // namespace

// Both arms of the conditional are const lvalues, so object_ refers to the caller's own JSON and
// not to a copy; that JSON must outlive this reader. A value that is not an object is swapped for
// the empty one, which lets find() and onlyKnown() assume an object.
Fields::Fields(const nlohmann::json& object, std::string where, Problems* problems)
    : object_(object.is_object() ? object : emptyObject()), where_(std::move(where)), problems_(problems) {
  if (object.is_object()) return;
  // Uses where_, since the parameter where has already been moved from.
  std::string text = fmt::format("{}: must be an object", where_);
  if (problems_ == nullptr) throw ContentError{std::move(text)};
  problems_->push_back(std::move(text));
}

// Returns only for a collecting reader, so the fallback returns that follow the calls to problem()
// in the readers below are reached only when a list was given.
void Fields::problem(std::string_view key, std::string_view what) const {
  if (problems_ == nullptr) throw ContentError{message(where_, key, what)};
  problems_->push_back(message(where_, key, what));
}

// Ignores problems_, so it ends even a collecting pass; what was recorded before stays in the
// list.
void Fields::fail(std::string_view key, std::string_view what) const { throw ContentError{message(where_, key, what)}; }

// A member whose value is JSON null still counts as present, so the typed readers report it as the
// wrong kind and do not treat it as absent. The pointer leads into the caller's tree and is valid
// as long as that is.
const nlohmann::json* Fields::find(std::string_view key) const {
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool Fields::has(std::string_view key) const { return find(key) != nullptr; }

std::optional<float> Fields::asFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // Tested as a double, before the cast, because converting a value outside float's range is
  // undefined: 1e39 gives nothing.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<std::int64_t> Fields::asWholeNumber(const nlohmann::json& value) {
  // Must come before the test below, since is_number_integer() is true for unsigned values too.
  // 9223372036854775808 fits a uint64 but not an int64 and gives nothing, where a plain conversion
  // would turn it negative.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  // A number written with a fraction or an exponent is stored as a float, so even 3.0 gives
  // nothing.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::string Fields::text(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) {
    problem(key, "is missing");
    return {};
  }
  if (!v->is_string()) {
    problem(key, "must be a text");
    return {};
  }
  return v->get<std::string>();
}

// A collecting reader gets the fallback for a wrong type as well, because optionalText() then
// returns nothing, just as for an absent field.
std::string Fields::text(std::string_view key, std::string_view fallback) const {
  return optionalText(key).value_or(std::string(fallback));
}

std::optional<std::string> Fields::optionalText(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_string()) {
    problem(key, "must be a text");
    return std::nullopt;
  }
  return v->get<std::string>();
}

// The fallback is returned as it is, without a check against min and max, so a caller can use a
// value outside the range to mean absent.
std::int64_t Fields::wholeNumber(std::string_view key, std::int64_t fallback, std::int64_t min,
                                 std::int64_t max) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return fallback;
  // Tested apart from the range so that the message fits: 2.5 must be a whole number, while 11 in
  // a range of 1 to 10, or a value too big for 64 bits, is out of range.
  if (!v->is_number_integer()) {
    problem(key, "must be a whole number");
    return fallback;
  }
  const auto value = asWholeNumber(*v);
  if (!value || *value < min || *value > max) {
    problem(key, fmt::format("is out of range: must be {} to {}", min, max));
    return fallback;
  }
  return *value;
}

// Absence is checked here because the overload with a fallback accepts it silently; the 0 passed
// on is seen only when a collecting reader meets a wrong value.
std::int32_t Fields::integer(std::string_view key) const {
  if (!has(key)) {
    problem(key, "is missing");
    return 0;
  }
  return integer(key, 0);
}

std::int32_t Fields::integer(std::string_view key, std::int32_t fallback) const {
  return integer(key, fallback, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int32_t Fields::integer(std::string_view key, std::int32_t fallback, std::int32_t min, std::int32_t max) const {
  // The cast loses nothing: the result is either within min and max or the fallback, and all three
  // are 32-bit.
  return static_cast<std::int32_t>(wholeNumber(key, fallback, min, max));
}

float Fields::number(std::string_view key) const {
  if (!has(key)) {
    problem(key, "is missing");
    return 0.f;
  }
  return number(key, 0.f);
}

float Fields::number(std::string_view key, float fallback) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return fallback;
  if (!v->is_number()) {
    problem(key, "must be a number");
    return fallback;
  }
  const auto value = asFloat(*v);
  if (!value) {
    problem(key, "is out of range");
    return fallback;
  }
  return *value;
}

float Fields::number(std::string_view key, float fallback, float min, float max) const {
  const float v = number(key, fallback);
  // Without has(), an absent field whose fallback lies outside the range, such as -1 for 0 to 10,
  // would be reported as a problem.
  if (has(key) && (v < min || v > max)) {
    problem(key, fmt::format("is out of range: must be {} to {}", min, max));
    return fallback;
  }
  return v;
}

bool Fields::boolean(std::string_view key, bool fallback) const { return optionalBoolean(key).value_or(fallback); }

std::optional<bool> Fields::optionalBoolean(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) return std::nullopt;
  if (!v->is_boolean()) {
    problem(key, "must be true or false");
    return std::nullopt;
  }
  return v->get<bool>();
}

const nlohmann::json& Fields::array(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) {
    problem(key, "is missing");
    return emptyArray();
  }
  if (!v->is_array()) {
    problem(key, "must be a list");
    return emptyArray();
  }
  return *v;
}

const nlohmann::json& Fields::object(std::string_view key) const {
  const nlohmann::json* v = find(key);
  if (v == nullptr) {
    problem(key, "is missing");
    return emptyObject();
  }
  if (!v->is_object()) {
    problem(key, "must be an object");
    return emptyObject();
  }
  return *v;
}

// A throwing reader stops at the first unknown field, a collecting one records each of them.
void Fields::onlyKnown(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) problem(key, "is not a known field");
  }
}

}  // namespace platform::content
