// SPDX-License-Identifier: MIT
#include "platform/audio/DefinitionReader.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/content/ContentFields.h"

namespace platform {

// Checks one JSON object field by field. Each typed read goes through child(), which notes the key
// in used_, and finish() then compares the object's keys with those notes. So finish() has to come
// after all the reads, or a valid field not yet read is refused as unknown. The first problem ends
// the reading with an exception.
DefinitionReader::DefinitionReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) {
    throw DefinitionError(where_.empty() ? std::string("the file must hold a JSON object")
                                         : fmt::format("field \"{}\": must be an object", where_));
  }
}

std::string DefinitionReader::path(std::string_view key) const {
  return where_.empty() ? std::string(key) : fmt::format("{}.{}", where_, key);
}

void DefinitionReader::fail(std::string_view key, std::string_view message) const {
  throw DefinitionError(fmt::format("field \"{}\": {}", path(key), message));
}

const nlohmann::json* DefinitionReader::child(std::string_view key) {
  // Noted before the lookup and before any type check, so a field fetched through child() alone
  // also counts as known.
  used_.emplace(key);
  const auto it = object_.find(key);
  // The pointer leads into object_ itself, so it is good only as long as that JSON is alive and
  // unchanged.
  return it == object_.end() ? nullptr : &*it;
}

float DefinitionReader::number(std::string_view key, float fallback, float min, float max) {
  const nlohmann::json* v = child(key);
  // Only a missing field gives the fallback, which is not checked against the range. An explicit
  // null is present and fails the type check below.
  if (v == nullptr) return fallback;
  if (!v->is_number()) fail(key, fmt::format("must be a number from {} to {}", min, max));
  const auto d = content::Fields::asFloat(*v);
  // An empty conversion result must be tested first, since the comparisons read the value. Both
  // limits are themselves allowed.
  if (!d || *d < min || *d > max) fail(key, fmt::format("{} is outside {} to {}", v->dump(), min, max));
  return *d;
}

std::int64_t DefinitionReader::integer(std::string_view key, std::int64_t fallback, std::int64_t min,
                                       std::int64_t max) {
  const nlohmann::json* v = child(key);
  if (v == nullptr) return fallback;
  // The test goes by how the number is written: 3 passes, 3.0 is a floating-point value and fails.
  if (!v->is_number_integer()) fail(key, fmt::format("must be a whole number from {} to {}", min, max));
  const auto i = content::Fields::asWholeNumber(*v);
  if (!i || *i < min || *i > max) fail(key, fmt::format("{} is outside {} to {}", v->dump(), min, max));
  return *i;
}

bool DefinitionReader::boolean(std::string_view key, bool fallback) {
  const nlohmann::json* v = child(key);
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) fail(key, "must be true or false");
  return v->get<bool>();
}

std::string DefinitionReader::text(std::string_view key, std::string fallback) {
  const nlohmann::json* v = child(key);
  if (v == nullptr) return fallback;
  if (!v->is_string()) fail(key, "must be a text");
  return v->get<std::string>();
}

void DefinitionReader::finish() const {
  for (const auto& [key, value] : object_.items()) {
    // Only this object's own keys are compared; a nested object needs its own reader and its own
    // finish().
    if (key != "comment" && !used_.contains(key)) fail(key, "unknown field");
  }
}

}  // namespace platform
