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
  // Texts that are not valid UTF-8 (a saved key, a log line quoting one) are written with
  // U+FFFD in place of each bad byte, so every line stays valid JSON.
  void write(std::string_view kind, const nlohmann::json& fields);
  // Writes out what is buffered and closes the file; false when any line did not reach it
  // (a full disk, a device that refuses writes).
  bool close();

 private:
  std::ofstream out_;
};

}  // namespace deckguard::app
