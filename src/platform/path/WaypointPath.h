// SPDX-License-Identifier: MIT
// An authored flight path: waypoints local to this object, an optional entry waypoint and
// whether the line between them is smoothed. PathFollowers read it in world space when
// their flight starts, so moving or destroying the path later does not disturb a flight.
//
// Content form (a path file, or an entry of a layout):
//   {"smooth": true, "entry": [x, y], "points": [[x, y], [x, y], ...]}
// "points" needs at least one point; "smooth" defaults to false; "entry" is optional.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class WaypointPath : public Component {
 public:
  std::vector<Vec2> points;   // local to this object
  std::optional<Vec2> entry;  // local; flown to once, at the start of each flight
  bool smooth = false;        // Catmull-Rom curve through the points instead of straight lines

  std::vector<Vec2> worldPoints() const;
  std::optional<Vec2> worldEntry() const;

  // Reads the content form above. On bad data it logs an error naming `source` and the
  // entry, leaves the path as it was and returns false.
  bool load(const nlohmann::json& data, std::string_view source);
  bool loadFile(const std::filesystem::path& file);
};

}  // namespace platform
