// SPDX-License-Identifier: MIT
#include "app/EventsFile.h"

#include "platform/core/Time.h"

namespace deckguard::app {

EventsFile::EventsFile(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

void EventsFile::write(std::string_view kind, const nlohmann::json& fields) {
  nlohmann::json line = {{"ev", kind}, {"t", platform::Time::time}, {"rt", platform::Time::realtimeSinceStartup}};
  if (fields.is_object()) {
    // The event's own fields go in last, so one named "ev", "t" or "rt" replaces the standard
    // value. Fields that are not an object add nothing.
    for (const auto& [k, v] : fields.items()) line[k] = v;
  }
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

bool EventsFile::close() {
  out_.close();
  // The stream keeps its fail state, so an earlier failed write still shows here.
  return !out_.fail();
}

}  // namespace deckguard::app
