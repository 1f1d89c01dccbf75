// SPDX-License-Identifier: MIT
// The autoplay bot through the real `deckguard autoplay` process, on a fresh save: from the
// launch it is taught levels 1 and 2 as a new player is, passing through every hint in order,
// and the save ends with the tutorial done. Between battles it shops by its policy. The same
// seed and policy play the same rows and leave the same save, byte for byte; parallel jobs play
// each seed as a run of its own would.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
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
  // Each time a tutorial spotlight and another spotlight, a monster's panel or the player's line
  // were up together:
  // "<the one shown> over <the one up>".
  std::vector<std::string> overlaps;
  std::string save;  // the bytes of the save file, progress.db
  std::string plot;  // the SVG picture
  struct Memory {
    long residentKiB = 0;
    long heapKiB = 0;      // in use
    long heapHeldKiB = 0;  // what the allocator holds
  };
  std::vector<Memory> battleMemory;  // of each "battle" event
};

std::string bytes(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

AutoplayResult autoplay(const std::string& name, const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("deckguard-autoplay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay --data " + (dir / "save").string() + " --csv " +
                          (dir / "rows.csv").string() + " --events " + (dir / "events.jsonl").string() +
                          " --dump-store " + (dir / "store.json").string() + " --plot " + (dir / "plot.svg").string() +
                          " " + args + " >/dev/null 2>&1";
  AutoplayResult r;
  const int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream csv;
  csv << std::ifstream(dir / "rows.csv").rdbuf();
  r.csv = csv.str();
  std::ifstream store(dir / "store.json");
  r.store = nlohmann::json::parse(store, nullptr, false);
  r.save = bytes(dir / "save" / "progress.db");
  r.plot = bytes(dir / "plot.svg");
  std::ifstream events(dir / "events.jsonl");
  const std::set<std::string> spotlights{"boxCollectTutorial", "second_Tutorial", "third_Tutorial"};
  const std::set<std::string> monsterPanels{"new_monster", "player_dialogue"};
  std::set<std::string> up;
  for (std::string line; std::getline(events, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    const std::string name = e.is_object() ? e.value("name", "") : "";
    if (spotlights.contains(name) || monsterPanels.contains(name)) {
      if (e.value("shown", false)) {
        for (const std::string& other : up) {
          if (spotlights.contains(other) || spotlights.contains(name))
            r.overlaps.push_back(fmt::format("{} over {}", name, other));
        }
        up.insert(name);
      } else {
        up.erase(name);
      }
    }
    if (e.is_object() && e.value("ev", "") == "hint" && e.value("shown", false) && e.value("name", "") != "Pointer") {
      r.hints.push_back(e.value("name", ""));
    }
    if (e.is_object() && e.value("ev", "") == "battle") {
      r.battleMemory.push_back({e.value("rssKiB", 0L), e.value("heapKiB", 0L), e.value("heapHeldKiB", 0L)});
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

constexpr std::size_t kSpent = 8;    // the CSV's "spent" column
constexpr std::size_t kBought = 11;  // and its "bought" one

std::string field(const std::string& row, std::size_t index) {
  std::stringstream in(row);
  std::string f;
  for (std::size_t i = 0; i <= index && std::getline(in, f, ','); ++i) {
  }
  return f;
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
  EXPECT_EQ(rows[0],
            "level,try,won,game_seconds,ship_health_full,ship_health,coins,coins_held,spent,shots,revives,bought");
  EXPECT_TRUE(rows.back().starts_with("2,1,1,")) << "the run ends with level 2 won at the first try";
  EXPECT_TRUE(r.csv.find("\n1,1,1,") != std::string::npos) << "level 1 was won at the first try";

  const std::vector<std::string> lesson{"first_Tutorial",     "tutorial_Croco_01", "tutorial_Croco_02",
                                        "boxCollectTutorial", "second_Tutorial",   "third_Tutorial",
                                        "boxCollectTutorial"};
  EXPECT_TRUE(inOrder(r.hints, lesson)) << ::testing::PrintToString(r.hints);
  EXPECT_TRUE(r.overlaps.empty()) << "a hint and another hint or a monster's panel were up together: "
                                  << ::testing::PrintToString(r.overlaps);

  ASSERT_TRUE(r.store.is_object());
  EXPECT_EQ(r.store["TuT"]["value"], 1);
  EXPECT_EQ(r.store["NewUser"]["value"], "No");
  EXPECT_EQ(r.store["DynamiteTutorial"]["value"], 1);
  EXPECT_EQ(r.store["BoostTutorial"]["value"], 2);
}

TEST(AutoplayRun, OneSeedAndPolicyPlayTheSameRowsAndLeaveTheSameSave) {
  // Three levels: two shop visits between them, so the policy's purchases are in the save.
  const AutoplayResult a = autoplay("seed-a", "--levels 1-3 --seed 11 --policy cheapest-upgrade");
  const AutoplayResult b = autoplay("seed-b", "--levels 1-3 --seed 11 --policy cheapest-upgrade");
  ASSERT_EQ(a.exitCode, 0) << a.csv;
  EXPECT_EQ(lines(a.csv).size(), 4u) << a.csv;
  EXPECT_EQ(a.csv, b.csv);
  EXPECT_EQ(a.hints, b.hints);
  ASSERT_FALSE(a.save.empty());
  EXPECT_TRUE(a.save == b.save) << "the two saves differ";
  EXPECT_EQ(a.plot, b.plot);

  // The policy spent coins after the first two levels; without shopping nothing is spent, and
  // the saves differ.
  const auto rows = lines(a.csv);
  EXPECT_GT(std::stoi(field(rows[1], kSpent)), 0) << rows[1];
  EXPECT_NE(field(rows[1], kBought), "") << rows[1];
  const AutoplayResult none = autoplay("seed-none", "--levels 1-3 --seed 11 --policy none");
  ASSERT_EQ(none.exitCode, 0) << none.csv;
  const auto noneRows = lines(none.csv);
  for (std::size_t i = 1; i < noneRows.size(); ++i) EXPECT_EQ(field(noneRows[i], kSpent), "0") << noneRows[i];
  EXPECT_FALSE(none.save == a.save);
}

TEST(AutoplayRun, TheBalancedPolicyIsAsRepeatableAndBuysAWeaponOutright) {
  const AutoplayResult a = autoplay("balanced-a", "--levels 1-3 --seed 11 --policy balanced");
  const AutoplayResult b = autoplay("balanced-b", "--levels 1-3 --seed 11 --policy balanced");
  ASSERT_EQ(a.exitCode, 0) << a.csv;
  EXPECT_EQ(a.csv, b.csv);
  ASSERT_FALSE(a.save.empty());
  EXPECT_TRUE(a.save == b.save) << "the two saves differ";
  // After level 2 (and the tutorial's gifts) the coins cover the Uzi twice: it is bought
  // outright, a level before its unlock, and goes into a slot.
  const auto rows = lines(a.csv);
  ASSERT_GE(rows.size(), 3u) << a.csv;
  EXPECT_NE(field(rows[2], kBought).find("weapon2:buy"), std::string::npos) << rows[2];
  ASSERT_TRUE(a.store.is_object());
  EXPECT_EQ(a.store["Slot2WeaponId"]["value"], 2);
}

TEST(AutoplayRun, ParallelJobsPlayEachSeedAsItsOwnRunWould) {
  const fs::path dir = fs::temp_directory_path() / ("deckguard-autoplay-jobs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay --levels 1-1 --seed 21 --jobs 2 --csv " +
                          (dir / "rows.csv").string() + " --plot " + (dir / "plot.svg").string() + " --data " +
                          (dir / "saves").string() + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  const std::string seed21 = bytes(dir / "rows-seed21.csv");
  const std::string seed22 = bytes(dir / "rows-seed22.csv");
  EXPECT_TRUE(fs::exists(dir / "plot-seed21.svg"));
  EXPECT_TRUE(fs::exists(dir / "plot-seed22.svg"));
  EXPECT_TRUE(fs::exists(dir / "saves" / "seed22" / "progress.db"));
  fs::remove_all(dir);
  EXPECT_EQ(seed21, autoplay("jobs-alone", "--levels 1-1 --seed 21").csv);
  EXPECT_EQ(lines(seed22).size(), 2u) << seed22;
}

TEST(AutoplayRun, ACountOfBattlesEndsTheRunAsASuccessWithTheMemoryOfEach) {
  // Level 1 and 2 are won and then the run stops, the campaign unfinished: what the soak uses.
  const AutoplayResult r = autoplay("battles", "--levels 1-80 --seed 3 --battles 2");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(lines(r.csv).size(), 3u) << r.csv;  // the header and two rows
  ASSERT_EQ(r.battleMemory.size(), 2u);
  for (const AutoplayResult::Memory& m : r.battleMemory) {
    EXPECT_GT(m.residentKiB, 1024);
    EXPECT_GT(m.heapKiB, 256);
    EXPECT_GE(m.heapHeldKiB, m.heapKiB);
    EXPECT_GE(m.residentKiB, m.heapKiB);
  }
}

TEST(AutoplayRun, LoopingPlaysTheRangeAgainUntilTheCountOfBattles) {
  // Levels 1 and 2 won, then level 1 again from the map: one process, the soak's repeated level.
  const AutoplayResult r = autoplay("loop", "--levels 1-2 --seed 3 --loop --battles 3");
  EXPECT_EQ(r.exitCode, 0);
  const std::vector<std::string> rows = lines(r.csv);
  ASSERT_EQ(rows.size(), 4u) << r.csv;
  EXPECT_EQ(field(rows[1], 0), "1");
  EXPECT_EQ(field(rows[2], 0), "2");
  EXPECT_EQ(field(rows[3], 0), "1");
  EXPECT_EQ(field(rows[3], 2), "1") << "the level played again was won";
  EXPECT_EQ(r.battleMemory.size(), 3u);
}

TEST(AutoplayRun, AMalformedCommandLineIsAUsageError) {
  for (const char* bad :
       {"--levels 0-2", "--levels 3-1", "--levels 2-81", "--levels x", "--levels 1-", "--levels 1 --policy richest",
        "--levels 1 --jobs 2", "--levels 1 --jobs 0", "--levels 1 --clock yesterday", "--levels 1 --loop"}) {
    SCOPED_TRACE(bad);
    const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay " + bad + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  }
}

// The number options are read as sim reads them: what is not a finite number within range
// exits 2 naming the option, before any battle runs.
TEST(AutoplayRun, ANumberOptionOutOfRangeOrNotFiniteIsAUsageErrorNamingIt) {
  const struct {
    const char* args;
    const char* option;
  } cases[] = {
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--dt nan", "--dt"},
      {"--dt 2", "--dt"},
      {"--max-time nan", "--max-time"},
      {"--max-time inf", "--max-time"},
      {"--max-time ' 5'", "--max-time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string option = c.option;
    // A run that wrongly starts stops soon.
    const std::string cmd = std::string(DECKGUARD_EXE) + " autoplay --levels 1 " + c.args +
                            (option == "--max-time" ? "" : " --max-time 0.1") + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << out;
    EXPECT_NE(out.find(c.option), std::string::npos) << out;
  }
}

}  // namespace
