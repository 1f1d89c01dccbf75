// SPDX-License-Identifier: MIT
#include "platform/path/WaypointPath.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

std::optional<Vec2> readPoint(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
  return Vec2{v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

std::vector<Vec2> WaypointPath::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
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
  points = std::move(read);
  entry = readEntry;
  smooth = readSmooth;
  return true;
}

bool WaypointPath::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::error("{}: cannot open the path file", file.string());
    return false;
  }
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded()) {
    Log::error("{}: not valid JSON", file.string());
    return false;
  }
  return load(data, file.string());
}

}  // namespace platform
