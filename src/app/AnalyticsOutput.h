// SPDX-License-Identifier: MIT
// The analytics service of one run of the program. With `--analytics` the run's analytics
// events are appended to analytics.jsonl in its save folder (platform::JsonLinesAnalytics);
// without it (the default) none is set and the events reach only the event trace.
//
// Ownership: the current service is set for as long as this object lives; make it before
// the engine and let it go after the engine has gone.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/services/Analytics.h"

namespace deckguard::app {

class AnalyticsOutput {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsOutput(bool enabled, const std::filesystem::path& dataDir);
  ~AnalyticsOutput();
  AnalyticsOutput(const AnalyticsOutput&) = delete;
  AnalyticsOutput& operator=(const AnalyticsOutput&) = delete;

 private:
  std::optional<platform::JsonLinesAnalytics> backend_;
};

}  // namespace deckguard::app
