// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

using platform::Analytics;
using platform::AnalyticsEvent;
namespace fs = std::filesystem;

namespace {

// Checks that analytics reports reach both the current service and the event trace, and that the
// desktop backend writes them as JSON lines. The static report calls hand an event to whatever
// service is current. CurrentService installs one for a scope and clears it on leaving; it is
// declared after the service, so the pointer is cleared before the service is gone. Trace sinks
// are set and taken off by hand, and the file tests work in temporary folders that they remove at
// the end.
struct CurrentService {
  explicit CurrentService(Analytics* s) { Analytics::setCurrent(s); }
  ~CurrentService() { Analytics::setCurrent(nullptr); }
  CurrentService(const CurrentService&) = delete;
  CurrentService& operator=(const CurrentService&) = delete;
};

// The process id keeps test runs at the same time apart. Removing the folder first clears what an
// aborted run with the same id may have left.
fs::path freshDir(const std::string& name) {
  const fs::path d = fs::temp_directory_path() / ("deckguard-analytics-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

std::vector<nlohmann::json> linesOf(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // parse() throws on a line that isn't whole JSON, an empty one included, so a badly written line
  // fails the test here. A missing file gives no lines.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace

// Every report reaches the current service and the trace, with its level or its name.
TEST(Analytics, ReportsGoToTheServiceAndTheTrace) {
  platform::RecordedAnalytics recorded;
  CurrentService use(&recorded);
  std::vector<nlohmann::json> traced;
  platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json& f) {
    if (kind == "analytics") traced.push_back(f);
  });
  Analytics::levelStart(4);
  Analytics::levelComplete(4);
  Analytics::levelFailed(5);
  Analytics::screenVisit("LevelSelection_From_InGame");
  Analytics::gameOver("QuitButton");
  // The sink refers to traced, so it comes off before the vector goes out of scope.
  platform::EventTrace::setSink(nullptr);

  const std::vector<AnalyticsEvent> expected = {
      {.event = "level_start", .level = 4},         {.event = "level_complete", .level = 4},
      {.event = "level_failed", .level = 5},        {.event = "screen_visit", .name = "LevelSelection_From_InGame"},
      {.event = "game_over", .name = "QuitButton"},
  };
  EXPECT_EQ(recorded.events(), expected);
  ASSERT_EQ(traced.size(), 5u);
  // Whole objects are compared, so a level event must not carry a name, nor a screen visit a
  // level.
  EXPECT_EQ(traced[0], (nlohmann::json{{"event", "level_start"}, {"level", 4}}));
  EXPECT_EQ(traced[3], (nlohmann::json{{"event", "screen_visit"}, {"name", "LevelSelection_From_InGame"}}));
}

TEST(Analytics, WithoutAServiceReportsOnlyReachTheTrace) {
  int traced = 0;
  // The comparison adds 1 for an analytics event and 0 for other kinds.
  platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json&) { traced += kind == "analytics"; });
  Analytics::levelStart(1);
  platform::EventTrace::setSink(nullptr);
  EXPECT_EQ(traced, 1);
}

// The desktop backend appends one JSON line per event, keeping what earlier runs wrote.
TEST(JsonLinesAnalytics, AppendsOneLinePerEvent) {
  const fs::path dir = freshDir("lines");
  const fs::path file = dir / "analytics.jsonl";
  // The unnamed stream closes at the end of this statement, so the earlier line is in the file
  // before the backend opens it.
  std::ofstream(file) << R"({"event":"level_start","level":1,"time":"earlier"})" << '\n';
  {
    // The file is read after this block, when the backend is gone, so the test doesn't depend on
    // when it flushes.
    platform::JsonLinesAnalytics backend(file);
    CurrentService use(&backend);
    Analytics::levelStart(3);
    Analytics::screenVisit("Shop");
  }
  const auto lines = linesOf(file);
  // One line from the earlier run and two new ones; a backend that truncated the file would leave
  // 2.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "level_start");
  EXPECT_EQ(lines[1]["level"], 3);
  EXPECT_EQ(lines[2]["name"], "Shop");
  // The time differs from run to run, so its type is checked and not its value.
  EXPECT_TRUE(lines[2]["time"].is_string());
  fs::remove_all(dir);
}

// A file that cannot be written is said once; the game goes on.
TEST(JsonLinesAnalytics, AFileThatCannotBeWrittenIsReportedOnce) {
  const fs::path dir = freshDir("unwritable");
  fs::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  platform::LogCapture log;
  platform::JsonLinesAnalytics backend(dir / "analytics.jsonl");
  // Sent straight to the backend, so no service has to be current.
  backend.send({.event = "level_start", .level = 1});
  backend.send({.event = "level_start", .level = 2});
  int warnings = 0;
  for (const std::string& line : log.lines()) warnings += line.find("analytics.jsonl") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  fs::remove_all(dir);
}
