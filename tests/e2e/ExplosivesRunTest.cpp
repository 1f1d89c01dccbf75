// SPDX-License-Identifier: MIT
// Battles through the real `deckguard sim` process in which a player drags every explosive
// kind from its button (four slots a battle, so three battles): each drag is taken, each item
// lands and each effect shows in the events file.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// One finished run as read back from its files. exitCode stays -1 when the process was killed by a
// signal instead of exiting, and store is a discarded JSON value when the dump can't be parsed.
struct BattleLog {
  int exitCode = -1;
  std::vector<nlohmann::json> events;
  nlohmann::json store;

  // A set, so order and repeats are lost: the tests ask only whether an effect occurred at least
  // once.
  std::set<std::string> effects() const {
    std::set<std::string> out;
    for (const auto& e : events) {
      if (e.value("ev", "") == "explosive_effect") out.insert(e.value("effect", ""));
    }
    return out;
  }
  // Keeps order and repeats, unlike the two sets, because the tests match each scripted drag with
  // its own outcome, refused ones included.
  std::vector<std::string> drags() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e.value("ev", "") == "drag") out.push_back(e.value("kind", "") + ":" + e.value("result", ""));
    }
    return out;
  }
  std::set<std::string> landed() const {
    std::set<std::string> out;
    for (const auto& e : events) {
      if (e.value("ev", "") == "explosive_landed") out.insert(e.value("kind", ""));
    }
    return out;
  }
  // at() throws on an absent key, which fails the test; operator[] on a const JSON object must not
  // be given a missing key.
  int saved(const std::string& key) const { return store.at(key).at("value").get<int>(); }
};

// Level 3 for a player past the tutorials, with these kinds in the four slots and 5 of each,
// playing `script` for 30 s of game time.
BattleLog battle(const std::string& name, const std::vector<int>& slots, const std::string& script) {
  // The battle's name keeps the runs of one test process apart, and the process id keeps test
  // processes running side by side apart.
  const fs::path dir =
      fs::temp_directory_path() / ("deckguard-e2e-explosives-" + name + "-" + std::to_string(::getpid()));
  // A folder left behind under the same process id would bring its old save into this battle, so
  // it goes first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.json") << script;
  std::string cmd = std::string(DECKGUARD_EXE) + " sim --data " + (dir / "save").string() +
                    " --start Game --level 3 --set TuT=int:1 --set NewUser=text:No --set DynamiteTutorial=int:1"
                    " --set BoostTutorial=int:2 --seed 5 --until time:30 --script " +
                    (dir / "script.json").string() + " --events " + (dir / "events.jsonl").string() + " --dump-store " +
                    (dir / "store.json").string();
  // Slots count from 1 and hold explosive ids: {1, 3, 9, 5} becomes Slot1ExplosiveId=1,
  // Slot2ExplosiveId=3 and so on. A shorter list leaves the remaining slots unset.
  for (std::size_t i = 0; i < slots.size(); ++i)
    cmd += " --set Slot" + std::to_string(i + 1) + "ExplosiveId=int:" + std::to_string(slots[i]);
  for (int id = 1; id <= 10; ++id) cmd += " --set Explosive" + std::to_string(id) + "Ammo=int:5";
  // Every kind met before: no introduction stops the clock or holds the gun between the drags.
  for (int kind = 0; kind < 20; ++kind) cmd += fmt::format(" --set IsNewMonster{:02}=int:2", kind);
  cmd += " >/dev/null 2>&1";
  BattleLog run;
  // Blocks until the game has ended, so both output files are complete before they are read below.
  const int status = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line, nullptr, false);
    // A line that doesn't parse comes back as a discarded value. It must be dropped here, since
    // value() throws on anything but an object.
    if (e.is_object()) run.events.push_back(std::move(e));
  }
  std::ifstream store(dir / "store.json");
  run.store = nlohmann::json::parse(store, nullptr, false);
  fs::remove_all(dir);
  return run;
}

bool has(const std::set<std::string>& s, const char* name) { return s.contains(name); }

}  // namespace

TEST(ExplosivesRun, DynamiteIcebergAirStrikeAndGasEachDoTheirWork) {
  // The number after "drag" is the explosive's id, not its slot: 3 is the Iceberg, though it sits
  // in the second slot.
  const BattleLog run = battle("a", {1, 3, 9, 5}, R"([
    {"t": 5, "drag": 1, "to": "monster"},
    {"t": 7, "drag": 3, "to": [2, -1.4]},
    {"t": 9.5, "drag": 9, "to": [0, 0]},
    {"t": 12, "drag": 5, "to": [1, -1]},
    {"t": 14, "autofire": true}
  ])");
  // Stops here on failure, because a failed run may have left no store for saved() to read.
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.drags(), (std::vector<std::string>{"Dynamite:accepted", "Iceberg:accepted", "AirStrike:accepted",
                                                   "Mustard:accepted"}));
  EXPECT_EQ(run.landed(), (std::set<std::string>{"Dynamite", "Iceberg", "AirStrike", "Mustard"}));
  const auto effects = run.effects();
  for (const char* e : {"blast", "freeze", "thaw", "air_strike", "strike_blast", "gas_cloud", "gas_cloud_gone"})
    EXPECT_TRUE(has(effects, e)) << e;
  // Each kind began with 5 and was dragged once, so 4 are left.
  for (const int id : {1, 3, 5, 9}) EXPECT_EQ(run.saved("Explosive" + std::to_string(id) + "Ammo"), 4) << id;
}

TEST(ExplosivesRun, CansAnchorsSkullsAndMolotovsEachDoTheirWork) {
  // The can is released at y -1.7 but comes to rest on its band's water line at -1.4, so the tap
  // at 9 s aims there.
  const BattleLog run = battle("b", {4, 6, 8, 2}, R"([
    {"t": 5, "drag": 4, "to": [3, -1.7]},
    {"t": 6, "drag": 6, "to": [2, -1.0]},
    {"t": 7, "drag": 8, "to": [4.5, -2.4]},
    {"t": 9, "tap": [3, -1.4]},
    {"t": 10, "drag": 2, "to": "monster"},
    {"t": 13, "autofire": true}
  ])");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.drags(),
            (std::vector<std::string>{"Gasoline:accepted", "Anchor:accepted", "Skull:accepted", "Molotov:accepted"}));
  const auto effects = run.effects();
  for (const char* e : {"can", "anchor", "skull", "cans_blast", "can_fire", "fire"}) EXPECT_TRUE(has(effects, e)) << e;
  // The can lies on the third band's water line, the skull on the fourth's.
  for (const auto& e : run.events) {
    // This loop would pass with no can or skull in the log; the effects check above is what proves
    // that both are there.
    if (e.value("ev", "") != "explosive_effect") continue;
    if (e.value("effect", "") == "can") {
      EXPECT_EQ(e.value("layer", ""), "MonsterLayer3");
    }
    if (e.value("effect", "") == "skull") {
      EXPECT_EQ(e.value("layer", ""), "MonsterLayer4");
    }
  }
}

TEST(ExplosivesRun, TheBombasticHitsTheWholeFieldAndTheChestBlasts) {
  // The chest is dragged twice, once onto a monster and once to x 9.2 among the buttons, so one
  // battle shows both an accepted and a refused release of the same kind.
  const BattleLog run = battle("c", {7, 10}, R"([
    {"t": 5, "drag": 7, "to": [3, -1]},
    {"t": 7, "drag": 10, "to": "monster"},
    {"t": 10, "drag": 10, "to": [9.2, 0]},
    {"t": 12, "autofire": true}
  ])");
  ASSERT_EQ(run.exitCode, 0);
  // The last release is in the strip of the buttons: refused, and nothing spent.
  EXPECT_EQ(run.drags(), (std::vector<std::string>{"Bombastic:accepted", "Chest:accepted", "Chest:discarded"}));
  const auto effects = run.effects();
  EXPECT_TRUE(has(effects, "every_monster"));
  EXPECT_TRUE(has(effects, "blast"));
  for (const auto& e : run.events) {
    if (e.value("ev", "") == "explosive_effect" && e.value("effect", "") == "every_monster") {
      // An event without a "hits" field counts as 0 and fails too.
      EXPECT_GT(e.value("hits", 0), 0);
    }
  }
  EXPECT_EQ(run.saved("Explosive7Ammo"), 4);
  // Two drags but only one spent: 5 - 1 = 4.
  EXPECT_EQ(run.saved("Explosive10Ammo"), 4);
}
