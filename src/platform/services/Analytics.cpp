// SPDX-License-Identifier: MIT
#include "platform/services/Analytics.h"

#include <chrono>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Turns game events into reports for the trace and for one replaceable service. The level and
// screen helpers build an event and pass it to report, which hands it to the EventTrace when that
// is enabled and then to the current service, if one is set. The trace and the JSON-lines backend
// share fieldsOf, so both use the same keys.
Analytics*& currentService() {
  static Analytics* service = nullptr;
  return service;
}

nlohmann::json fieldsOf(const AnalyticsEvent& e) {
  nlohmann::json f = {{"event", e.event}};
  // Absent fields are left out instead of being written as null.
  if (e.level) f["level"] = *e.level;
  if (e.name) f["name"] = *e.name;
  return f;
}
}  // namespace

Analytics* Analytics::current() { return currentService(); }
void Analytics::setCurrent(Analytics* service) { currentService() = service; }

void Analytics::report(const AnalyticsEvent& event) {
  if (EventTrace::enabled()) EventTrace::emit("analytics", fieldsOf(event));
  if (Analytics* service = current()) service->send(event);
}

void Analytics::levelStart(int level) { report({.event = std::string(kLevelStart), .level = level}); }
void Analytics::levelComplete(int level) { report({.event = std::string(kLevelComplete), .level = level}); }
void Analytics::levelFailed(int level) { report({.event = std::string(kLevelFailed), .level = level}); }
void Analytics::screenVisit(std::string_view name) {
  report({.event = std::string(kScreenVisit), .name = std::string(name)});
}
void Analytics::gameOver(std::string_view name) {
  report({.event = std::string(kGameOver), .name = std::string(name)});
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalytics::send(const AnalyticsEvent& event) {
  if (failed_) return;
  // Opened on the first event, in append mode, so lines already in the file are kept.
  if (!out_.is_open()) out_.open(file_, std::ios::app);
  nlohmann::json line = fieldsOf(event);
  // UTC, cut to whole seconds.
  line["time"] =
      fmt::format("{:%FT%TZ}", std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
  // Written through at once: a crash keeps every event reported before it.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  // A failed open also leaves the stream in a failed state, so this one check covers both opening
  // and writing.
  if (!out_) {
    failed_ = true;
    Log::warning("analytics: {} cannot be written; analytics events are dropped", file_.string());
  }
}

}  // namespace platform
