// SPDX-License-Identifier: MIT
#include "platform/path/WaypointPath.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFields.h"
#include "platform/content/ContentFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

// Numbers as the content reader takes them (platform/content): finite and within a float's
// range, whole numbers within 64 bits; anything else is not a number of the file.
bool isNumber(const nlohmann::json& v) { return content::Fields::asFloat(v).has_value(); }
// The 0 fallback never reaches a path, because readPoint() tests isNumber() first.
float numberOf(const nlohmann::json& v) { return content::Fields::asFloat(v).value_or(0.f); }

std::optional<Vec2> readPoint(const nlohmann::json& v) {
  // The array test comes first so that indexing is valid; [1, 2, 3] is refused rather than cut to
  // two numbers.
  if (!v.is_array() || v.size() != 2 || !isNumber(v[0]) || !isNumber(v[1])) return std::nullopt;
  return Vec2{numberOf(v[0]), numberOf(v[1])};
}

}  // namespace

std::vector<Vec2> WaypointPath::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  // Uses the transform as it stands at the call, so each call can give different points once the
  // object has moved; z is dropped.
  for (const Vec2 p : points) out.push_back(transform().transformPoint(p).xy());
  return out;
}

std::optional<Vec2> WaypointPath::worldEntry() const {
  if (!entry) return std::nullopt;
  return transform().transformPoint(*entry).xy();
}

bool WaypointPath::load(const nlohmann::json& data, std::string_view source) {
  if (!data.is_object()) {
    Log::error("{}: a path must be an object with \"points\"", source);
    return false;
  }
  const auto pts = data.find("points");
  if (pts == data.end() || !pts->is_array() || pts->empty()) {
    Log::error("{}: \"points\" must be a list of at least one [x, y]", source);
    return false;
  }
  // Everything is parsed into locals first, so a failure at a later point or field leaves the
  // members untouched.
  std::vector<Vec2> read;
  for (std::size_t i = 0; i < pts->size(); ++i) {
    const auto p = readPoint((*pts)[i]);
    if (!p) {
      Log::error("{}: points[{}] is not [x, y]", source, i);
      return false;
    }
    read.push_back(*p);
  }
  std::optional<Vec2> readEntry;
  // An explicit null counts as no entry, whereas a null "smooth" below is an error because it is
  // not a boolean.
  if (const auto e = data.find("entry"); e != data.end() && !e->is_null()) {
    readEntry = readPoint(*e);
    if (!readEntry) {
      Log::error("{}: \"entry\" is not [x, y]", source);
      return false;
    }
  }
  bool readSmooth = false;
  if (const auto s = data.find("smooth"); s != data.end()) {
    if (!s->is_boolean()) {
      Log::error("{}: \"smooth\" must be true or false", source);
      return false;
    }
    readSmooth = s->get<bool>();
  }
  // Nothing can be refused from here on. All three members are replaced together: loading data
  // without "entry" or "smooth" clears an earlier entry and resets smoothing to false.
  points = std::move(read);
  entry = readEntry;
  smooth = readSmooth;
  return true;
}

bool WaypointPath::loadFile(const std::filesystem::path& file) {
  std::string error;
  // An empty result means the read failed; the reader's own message is logged, and load() is not
  // reached.
  const auto data = content::readJsonFile(file, error);
  if (!data) {
    Log::error("{}", error);
    return false;
  }
  // The file path becomes the source named in load()'s error messages.
  return load(*data, file.string());
}

}  // namespace platform
