// SPDX-License-Identifier: MIT
// Reads ParticleSettings from content/particles/<name>.json. Every key is optional and
// defaults to the ParticleSettings default; docs/motion.md lists them. A broken file or
// value logs an error naming the file and the key and yields nothing; an unknown key
// logs a warning (a typo would otherwise pass silently).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/particles/ParticleSettings.h"

namespace platform {

class ParticleSettingsLoader {
 public:
  // The largest pool a content file may ask for.
  static constexpr int kMaxParticles = 10000;

  static std::optional<ParticleSettings> fromJson(const nlohmann::json& data, std::string_view source);
  static std::optional<ParticleSettings> loadFile(const std::filesystem::path& file);
  // <contentRoot>/particles/<name>.json
  static std::optional<ParticleSettings> load(const std::filesystem::path& contentRoot, std::string_view name);
};

}  // namespace platform
