// SPDX-License-Identifier: MIT
// Writes the runner's `--events` file: one JSON object per line with "ev" (the kind),
// "t" (game time) and "rt" (real time) beside the event's own fields.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace deckguard::app {

class EventsFile {
 public:
  // Opens `path` for writing; check `isOpen()`.
  explicit EventsFile(const std::string& path);
  bool isOpen() const { return out_.is_open(); }
  void write(std::string_view kind, const nlohmann::json& fields);

 private:
  std::ofstream out_;
};

}  // namespace deckguard::app
