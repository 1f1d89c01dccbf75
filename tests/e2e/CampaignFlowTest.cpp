// SPDX-License-Identifier: MIT
// The whole game around a battle through the real `deckguard sim` process, as a returning
// player's session goes: the launch lands on the main menu, the level map opens, a level is
// played and lost, the result panel's map button leads back to the map, the map's wheel
// button opens the menu on the wheel panel, and the menu's quit panel ends the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct SimRun {
  int exitCode = -1;
  nlohmann::json summary;
  nlohmann::json store;
  std::vector<nlohmann::json> events;
};

SimRun sim(const std::string& name, const std::string& script, const std::string& args,
           const std::string& environment = "") {
  const fs::path dir = fs::temp_directory_path() / ("deckguard-flow-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.json") << script;
  const std::string cmd = environment + " " + std::string(DECKGUARD_EXE) + " sim --data " + (dir / "save").string() +
                          " --script " + (dir / "script.json").string() + " --events " +
                          (dir / "events.jsonl").string() + " --dump-store " + (dir / "store.json").string() + " " +
                          args + " 2>/dev/null";
  SimRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  std::string out;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.summary = nlohmann::json::parse(out, nullptr, false);
  std::ifstream store(dir / "store.json");
  r.store = nlohmann::json::parse(store, nullptr, false);
  std::ifstream events(dir / "events.jsonl");
  for (std::string line; std::getline(events, line);) r.events.push_back(nlohmann::json::parse(line, nullptr, false));
  fs::remove_all(dir);
  return r;
}

std::vector<std::string> screens(const SimRun& r) {
  std::vector<std::string> names;
  for (const auto& e : r.events) {
    if (e.value("ev", "") == "screen") names.push_back(e.value("name", ""));
  }
  return names;
}

// The movies played to their end, each with frames decoded.
std::vector<std::string> movies(const SimRun& r) {
  std::vector<std::string> names;
  for (const auto& e : r.events) {
    if (e.value("ev", "") == "movie" && e.value("frames", 0) > 0) names.push_back(e.value("name", ""));
  }
  return names;
}

bool panelShown(const SimRun& r, const std::string& name) {
  for (const auto& e : r.events) {
    if (e.value("ev", "") == "panel" && e.value("name", "") == name && e.value("shown", false)) return true;
  }
  return false;
}

}  // namespace

TEST(CampaignFlow, FromTheMenuThroughABattleBackToTheMapAndOutThroughTheQuitPanel) {
  // Without a shot the ship sinks; the defeat's result panel has the way back to the map.
  const SimRun r = sim("session", R"([
    {"t": 0, "click": "LevelSelection"},
    {"t": 0, "click": "Level03"},
    {"t": 30, "click": "GoToLevelMenu"},
    {"t": 30, "click": "SpinnerButton"},
    {"t": 30, "click": "BackSpinWheel"},
    {"t": 30, "back": true},
    {"t": 30, "click": "QuitYes"}
  ])",
                       "--set TuT=int:1 --set NewUser=text:No --set Stage1ClearLevel=int:2 --set DynamiteTutorial=int:1"
                       " --set BoostTutorial=int:2 --max-time 600");
  ASSERT_EQ(r.exitCode, 0) << r.summary.dump();
  EXPECT_EQ(r.summary["quit"], true);
  EXPECT_EQ(r.summary["result"], "defeat");
  EXPECT_EQ(screens(r),
            (std::vector<std::string>{"Boot", "MainMenu", "LevelSelection", "Game", "LevelSelection", "MainMenu"}));
  EXPECT_TRUE(panelShown(r, "SpinWheel")) << "the map's wheel button opens the menu on the wheel panel";
  EXPECT_TRUE(panelShown(r, "quit")) << "the back key on the menu asks to quit";
  EXPECT_EQ(r.store["RateUs"]["value"], 1) << "the return from the battle is counted (an absent count becomes 1)";
  EXPECT_EQ(r.store["NewUser"]["value"], "No");
}

TEST(CampaignFlow, AFirstLaunchPlaysTheFirstBattleAndALaunchAfterTheTutorialTheMenu) {
  // The logo and the story take some 18.5 s; the 500 coins are durable after the first
  // battle's first flush.
  const SimRun first = sim("first", "[]", "--until time:21 --max-time 60");
  ASSERT_EQ(first.exitCode, 0) << first.summary.dump();
  EXPECT_EQ(screens(first), (std::vector<std::string>{"Boot", "Game"}));
  EXPECT_EQ(movies(first), (std::vector<std::string>{"Logo.mp4", "StartStory.mp4"}));
  EXPECT_EQ(first.store["TotalCoins"]["value"], 500);

  const SimRun later = sim("later", "[]",
                           "--set TuT=int:1 --set NewUser=text:No --set Stage1ClearLevel=int:2 --set TotalCoins=int:77"
                           " --until scene:MainMenu --max-time 10");
  ASSERT_EQ(later.exitCode, 0) << later.summary.dump();
  EXPECT_EQ(screens(later), (std::vector<std::string>{"Boot", "MainMenu"}));
  EXPECT_EQ(movies(later), std::vector<std::string>{"Logo.mp4"});
  EXPECT_EQ(later.store["TotalCoins"]["value"], 77);
}

TEST(CampaignFlow, ALevelWithoutDataOpensTheComingSoonPanel) {
  // The game's content with the last level's file left out: links to everything else.
  const fs::path content = fs::temp_directory_path() / ("deckguard-flow-content-" + std::to_string(::getpid()));
  fs::remove_all(content);
  fs::create_directories(content / "levels");
  const fs::path source = fs::path(DECKGUARD_SOURCE_DIR) / "content";
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), content / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(source / "levels")) {
    if (entry.path().filename() != "level_80.json") {
      fs::create_symlink(entry.path(), content / "levels" / entry.path().filename());
    }
  }
  const SimRun r =
      sim("coming-soon", R"([{"t": 0, "click": "Level80"}, {"t": 0, "click": "ComingSoonClose"}])",
          "--start LevelSelection --set Stage1ClearLevel=int:79 --max-time 5", "DECKGUARD_CONTENT=" + content.string());
  fs::remove_all(content);
  EXPECT_EQ(r.exitCode, 0) << r.summary.dump();
  EXPECT_TRUE(panelShown(r, "coming_soon"));
  EXPECT_EQ(screens(r), std::vector<std::string>{"LevelSelection"}) << "no battle starts";
}
