// SPDX-License-Identifier: MIT
// A clip: `length` seconds of keyed curves on named parts and events at chosen times.
// Clips are read from a controller's JSON (see docs/animation.md) and owned by their
// AnimatorController; Animators only read them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"

namespace platform {

class SchemaErrors;

struct AnimationClip {
  // Shortest clip accepted, in seconds: keeps the number of loop passes per frame bounded.
  static constexpr float kMinLength = 0.001f;
  // Length of a state that names no clip: it shows nothing and keys nothing, but its
  // normalized time and exit times still need a duration.
  static constexpr float kEmptyStateLength = 1.f;

  std::string name;
  float length = kEmptyStateLength;  // seconds
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time (stable: equal times keep file order)

  // Reads one clip object. Problems are reported to `errors` under `where` (e.g.
  // `clip "Walk"`); the clip returned then holds whatever was readable.
  static AnimationClip parse(const nlohmann::json& json, std::string name, SchemaErrors& errors,
                             std::string_view where);
};

}  // namespace platform
