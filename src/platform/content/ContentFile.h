// SPDX-License-Identifier: MIT
// Reading a content file (content/**/*.json, and any other JSON a loader is given): the one
// way every loader of the game and the engine turns a file into a JSON tree.
//
// Error policy, the same for every content file: a file that cannot be read, is not valid
// JSON, holds a number a double cannot hold (1e400) or anything else the parser refuses
// gives no tree and one error line that names the file and, where the parser got to one,
// the field ("levels/level_03.json: not valid JSON: "levelWave[1].monstersType[0].monsterRate"
// at line 9, column 27: number overflow parsing '1e400'"). Nothing the file holds can throw out of these functions.
// The fields themselves are then read with ContentFields (platform/content/ContentFields.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::content {

// Reads and parses `file`; on failure returns nothing and sets `error` (naming the file).
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error);
// Parses `text` that came from `source` (a file name, for the message; "" leaves it out for a
// caller that names the file itself).
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source, std::string& error);

}  // namespace platform::content
