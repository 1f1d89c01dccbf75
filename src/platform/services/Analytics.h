// SPDX-License-Identifier: MIT
// The analytics service as the game sees it: it is told that a level started, was completed
// or failed (with the level number), that a screen was visited and that the game was left
// (by name), and the game relies on nothing it answers.
//
// One service is current at a time (`Analytics::current()`); it is owned by whoever set it
// (the program's start-up, a test) and must outlive its use. The report functions send to
// the current service, if any, and always to the EventTrace as an "analytics" event
// {"event", "level"} or {"event", "name"}, so headless runs see every report.
//
// `JsonLinesAnalytics` is the desktop backend: it appends one JSON line per event to a file
// (analytics.jsonl in the save folder), with the event, its level or name and the wall-clock
// time. A file that cannot be opened or written is reported once and the events are dropped;
// the game never waits on it. `RecordedAnalytics` keeps the events, for tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnalyticsEvent {
  std::string event;                // "level_start", "level_complete", "level_failed", "screen_visit", "game_over"
  std::optional<int> level;         // level events
  std::optional<std::string> name;  // screen visits and game-over events
  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  // The event names as they are reported.
  static constexpr std::string_view kLevelStart = "level_start";
  static constexpr std::string_view kLevelComplete = "level_complete";
  static constexpr std::string_view kLevelFailed = "level_failed";
  static constexpr std::string_view kScreenVisit = "screen_visit";
  static constexpr std::string_view kGameOver = "game_over";

  virtual ~Analytics() = default;
  virtual void send(const AnalyticsEvent& event) = 0;

  // The service in use, or nullptr.
  static Analytics* current();
  static void setCurrent(Analytics* service);

  static void levelStart(int level);
  static void levelComplete(int level);
  static void levelFailed(int level);
  static void screenVisit(std::string_view name);
  static void gameOver(std::string_view name);
  // Any event: to the current service and the trace.
  static void report(const AnalyticsEvent& event);
};

class JsonLinesAnalytics final : public Analytics {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file);
  void send(const AnalyticsEvent& event) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;  // reported once; later events are dropped
};

class RecordedAnalytics final : public Analytics {
 public:
  void send(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
