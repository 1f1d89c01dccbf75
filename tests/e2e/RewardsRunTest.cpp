// SPDX-License-Identifier: MIT
// The rewards through the real `deckguard sim` (on the main menu, which hosts them) and our
// real time service on a free loopback port: the calendar pays its day by the service's clock, the next day only 24
// hours later, and the wheel spins and pays when the video is watched. A fetch takes no simulated time, so two runs
// with one seed are the same run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "support/TimeServiceProcess.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::TimeServiceProcess;

namespace {

int runSim(const std::string& args) {
  const std::string cmd = std::string(DECKGUARD_EXE) + " sim " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> events(const fs::path& file, const std::string& kind) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.value("ev", "") == kind) out.push_back(e);
  }
  return out;
}

nlohmann::json store(const fs::path& dump) {
  std::ifstream in(dump);
  return nlohmann::json::parse(in);
}

// A player past the tutorial, as the main menu expects.
const std::string kReturning = "--set TuT=int:1 --set NewUser=text:No";

int intKey(const nlohmann::json& s, const char* key) { return s.contains(key) ? s[key]["value"].get<int>() : -1; }

void writeScript(const fs::path& file, const std::string& json) { std::ofstream(file) << json; }

}  // namespace

TEST(RewardsRun, TheCalendarPaysItsDayByTheServicesClock) {
  TempFolder folder("rewards-run");
  const fs::path save = folder.path() / "save";
  const fs::path claim = folder.path() / "claim.json";
  writeScript(claim, R"([{"t": 0.5, "click": "ClaimRewardButtonFnc"}])");

  struct Visit {
    const char* serviceSays;
    int coins;    // after the visit
    int weekDay;  // the day the next showing pays
  };
  // Day 1 pays 50 coins, day 2 75 (content/rewards/calendar.json). A visit before 24 hours
  // shows nothing: its claim waits for a control that never comes, and nothing changes.
  const Visit visits[] = {
      {"01-05-2026/09:03:07", 50, 2}, {"01-06-2026/09:02:07", 50, 2}, {"01-06-2026/09:03:07", 125, 3}};
  for (const Visit& v : visits) {
    TimeServiceProcess service({"--fixed", v.serviceSays});
    ASSERT_TRUE(service.running());
    const fs::path dump = folder.path() / "store.json";
    const fs::path log = folder.path() / "events.jsonl";
    const int code = runSim("--data " + save.string() + " --start MainMenu " + kReturning + " --time-url " +
                            service.url() + " --script " + claim.string() + " --max-time 5 --dump-store " +
                            dump.string() + " --events " + log.string());
    EXPECT_EQ(code, 0) << v.serviceSays;
    const auto s = store(dump);
    EXPECT_EQ(intKey(s, "TotalCoins"), v.coins) << v.serviceSays;
    EXPECT_EQ(intKey(s, "WeekDay"), v.weekDay) << v.serviceSays;
    const auto fetches = events(log, "time");
    ASSERT_FALSE(fetches.empty());
    EXPECT_TRUE(fetches.front().value("connected", false)) << v.serviceSays;
  }
}

TEST(RewardsRun, TheWheelSpinsAndPaysWithAWatchedVideoAndTheSameSeedGivesTheSameSpin) {
  TempFolder folder("rewards-wheel");
  TimeServiceProcess service({"--fixed", "01-05-2026/09:03:07"});
  ASSERT_TRUE(service.running());
  const fs::path script = folder.path() / "spin.json";
  writeScript(script, R"([{"t": 0.5, "click": "ClaimRewardButtonFnc"},
                          {"t": 4.0, "click": "SpinWheel"},
                          {"t": 5.0, "click": "Spin"}])");
  std::vector<nlohmann::json> paid;
  for (int run = 0; run < 2; ++run) {
    const fs::path log = folder.path() / ("events" + std::to_string(run) + ".jsonl");
    const fs::path dump = folder.path() / ("store" + std::to_string(run) + ".json");
    ASSERT_EQ(runSim("--data " + (folder.path() / ("save" + std::to_string(run))).string() + " --start MainMenu " +
                     kReturning + " --ads watched --seed 7 --time-url " + service.url() + " --script " +
                     script.string() + " --max-time 25 --events " + log.string() + " --dump-store " + dump.string()),
              0);
    const auto wheel = events(log, "wheel");
    ASSERT_EQ(wheel.size(), 1u) << "one spin, one payout";
    paid.push_back(wheel[0]);
    const auto s = store(dump);
    EXPECT_EQ(intKey(s, "ButtonClick"), 1) << "saved with the prize";
    if (wheel[0]["type"] == "Coin") {
      EXPECT_EQ(intKey(s, "TotalCoins"), 50 + wheel[0]["amount"].get<int>());
    }
  }
  EXPECT_EQ(paid[0], paid[1]) << "the fetches took no simulated time";
}

TEST(RewardsRun, WithoutAVideoOrAServiceTheWheelDoesNotSpin) {
  TempFolder folder("rewards-novideo");
  TimeServiceProcess service({"--fixed", "01-05-2026/09:03:07"});
  ASSERT_TRUE(service.running());
  const fs::path script = folder.path() / "spin.json";
  writeScript(script, R"([{"t": 0.5, "click": "SpinWheel"}, {"t": 1.0, "click": "Spin"}])");
  struct Case {
    std::string options;
    const char* name;
  };
  // Without a service the calendar stays hidden, so the wheel button is reachable at once.
  for (const Case& c : {Case{"--ads none --time-url " + service.url() +
                                 " --set Week=int:1 --set WeekDay=int:1 "
                                 "--set Time=text:09:03:07 --set Year=int:2026 --set Month=int:1 --set Day=int:5 "
                                 "--set Hour=int:9 --set Minute=int:3 --set Seconds=int:7",
                             "no video"},
                        Case{"--ads watched", "no time service"}}) {
    const fs::path log = folder.path() / "events.jsonl";
    ASSERT_EQ(runSim("--start RewardsPreview " + c.options + " --script " + script.string() +
                     " --max-time 12 --events " + log.string()),
              0)
        << c.name;
    EXPECT_TRUE(events(log, "wheel").empty()) << c.name;
  }
}
