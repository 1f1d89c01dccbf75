// SPDX-License-Identifier: MIT
// The autoplay bot through the real `deckguard autoplay` process, on a fresh save: from the
// launch it is taught levels 1 and 2 as a new player is, passing through every hint in order,
// and the save ends with the tutorial done. The same seed plays the same rows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct AutoplayResult {
  int exitCode = -1;
  std::string csv;
  nlohmann::json store;
  std::vector<std::string> hints;  // the hints shown, in order (pointers left out)
};

AutoplayResult autoplay(const std::string& name, const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("deckguard-autoplay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay --data " + (dir / "save").string() + " --csv " +
                          (dir / "rows.csv").string() + " --events " + (dir / "events.jsonl").string() +
                          " --dump-store " + (dir / "store.json").string() + " " + args + " >/dev/null 2>&1";
  AutoplayResult r;
  const int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream csv;
  csv << std::ifstream(dir / "rows.csv").rdbuf();
  r.csv = csv.str();
  std::ifstream store(dir / "store.json");
  r.store = nlohmann::json::parse(store, nullptr, false);
  std::ifstream events(dir / "events.jsonl");
  for (std::string line; std::getline(events, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.value("ev", "") == "hint" && e.value("shown", false) && e.value("name", "") != "Pointer") {
      r.hints.push_back(e.value("name", ""));
    }
  }
  fs::remove_all(dir);
  return r;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Whether `expected` comes in `seen` in this order (other hints may come between).
bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
  std::size_t next = 0;
  for (const auto& s : seen) {
    if (next < expected.size() && s == expected[next]) ++next;
  }
  return next == expected.size();
}

TEST(AutoplayRun, ANewPlayerIsTaughtLevelsOneAndTwoAndFinishesTheTutorial) {
  const AutoplayResult r = autoplay("tutorial", "--levels 1-2 --seed 3");
  ASSERT_EQ(r.exitCode, 0) << r.csv;
  const auto rows = lines(r.csv);
  ASSERT_GE(rows.size(), 3u) << r.csv;
  EXPECT_EQ(rows[0], "level,won,game_seconds,ship_health,coins,shots,revives");
  EXPECT_TRUE(rows.back().starts_with("2,1,")) << "the run ends with level 2 won";
  EXPECT_TRUE(r.csv.find("\n1,1,") != std::string::npos) << "level 1 was won";

  const std::vector<std::string> lesson{"first_Tutorial", "tutorial_Croco_01", "tutorial_Croco_02",
                                        "boxCollectTutorial", "second_Tutorial", "third_Tutorial",
                                        "boxCollectTutorial"};
  EXPECT_TRUE(inOrder(r.hints, lesson)) << ::testing::PrintToString(r.hints);

  ASSERT_TRUE(r.store.is_object());
  EXPECT_EQ(r.store["TuT"]["value"], 1);
  EXPECT_EQ(r.store["NewUser"]["value"], "No");
  EXPECT_EQ(r.store["DynamiteTutorial"]["value"], 1);
  EXPECT_EQ(r.store["BoostTutorial"]["value"], 2);
}

TEST(AutoplayRun, OneSeedPlaysTheSameRows) {
  const AutoplayResult a = autoplay("seed-a", "--levels 1-1 --seed 11");
  const AutoplayResult b = autoplay("seed-b", "--levels 1-1 --seed 11");
  ASSERT_EQ(a.exitCode, 0) << a.csv;
  EXPECT_EQ(a.csv, b.csv);
  EXPECT_EQ(a.hints, b.hints);
}

TEST(AutoplayRun, AMalformedRangeIsAUsageError) {
  for (const char* bad : {"0-2", "3-1", "2-81", "x", "1-"}) {
    SCOPED_TRACE(bad);
    const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay --levels " + bad + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  }
}

}  // namespace
