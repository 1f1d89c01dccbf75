// SPDX-License-Identifier: MIT
// Whole battles through the real `deckguard sim` process: a level won by aiming at the
// monsters, the same level lost without input, and the coins each result pays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int exitCode = -1;
  nlohmann::json summary;
  nlohmann::json store;
};

fs::path freshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("deckguard-e2e-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A returning player past every tutorial, with 1000 coins, plays level 3.
Outcome playLevel3(const fs::path& dir, const std::string& extra) {
  const std::string cmd = std::string(DECKGUARD_EXE) + " sim --data " + (dir / "save").string() +
                          " --start Game --level 3 --set TuT=int:1 --set NewUser=text:No"
                          " --set DynamiteTutorial=int:1 --set BoostTutorial=int:2 --set TotalCoins=int:1000"
                          " --until result --max-time 900 --dump-store " +
                          (dir / "store.json").string() + " " + extra + " 2>/dev/null";
  Outcome o;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return o;
  std::string out;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
  const int status = pclose(p);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.summary = nlohmann::json::parse(out, nullptr, false);
  std::ifstream store(dir / "store.json");
  o.store = nlohmann::json::parse(store, nullptr, false);
  return o;
}

int savedCoins(const Outcome& o) { return o.store.at("TotalCoins").at("value").get<int>(); }

// How often each clip was played in an events file, and how many waves began.
struct Heard {
  std::map<std::string, int> clips;
  int waves = 0;
};

Heard heardIn(const fs::path& events) {
  Heard heard;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (!e.is_object()) continue;
    if (e.value("ev", "") == "sound") ++heard.clips[e.value("clip", "")];
    if (e.value("ev", "") == "wave_start") ++heard.waves;
  }
  return heard;
}

TEST(BattleRun, AimingAtTheMonstersWinsLevelThreeAndPaysTheTally) {
  const fs::path dir = freshDir("victory");
  std::ofstream(dir / "script.json") << R"([{"t": 0, "autofire": true}, {"t": 0, "collect": true}])";
  const Outcome o =
      playLevel3(dir, "--script " + (dir / "script.json").string() + " --events " + (dir / "events.jsonl").string());
  ASSERT_EQ(o.exitCode, 0) << o.summary.dump();
  EXPECT_EQ(o.summary["result"], "victory");
  EXPECT_GT(o.summary["kills"].get<int>(), 0);
  // Every wave is announced, every bullet that hits is heard (the snails' shells clink, the
  // crocodiles squish), and every coin earned by a kill rings.
  const Heard heard = heardIn(dir / "events.jsonl");
  EXPECT_GT(heard.waves, 1);
  EXPECT_EQ(heard.clips.count("wave_horn") ? heard.clips.at("wave_horn") : 0, heard.waves);
  EXPECT_GT(heard.clips.count("hit_squish") ? heard.clips.at("hit_squish") : 0, 0);
  EXPECT_GT(heard.clips.count("hit_shell") ? heard.clips.at("hit_shell") : 0, 0);
  EXPECT_GE(heard.clips.count("coin") ? heard.clips.at("coin") : 0, o.summary["kills"].get<int>());
  const int total = o.summary["TotalCoinScore"].get<int>();
  EXPECT_GT(total, 0);
  EXPECT_EQ(savedCoins(o), 1000 + total);
  EXPECT_GE(o.store.at("Stage1ClearLevel").at("value").get<int>(), 3);
}

TEST(BattleRun, WithoutInputTheShipSinksAndTheDefeatStillPays) {
  const fs::path dir = freshDir("defeat");
  const Outcome o = playLevel3(dir, "--events " + (dir / "events.jsonl").string());
  ASSERT_EQ(o.exitCode, 0) << o.summary.dump();
  EXPECT_EQ(o.summary["result"], "defeat");
  // The monsters' blows on the hull are heard.
  const Heard heard = heardIn(dir / "events.jsonl");
  EXPECT_GT(heard.clips.count("ship_hit") ? heard.clips.at("ship_hit") : 0, 0);
  // The revive countdown ran out on real time before the tally.
  EXPECT_GT(o.summary["realTime"].get<double>(), o.summary["gameTime"].get<double>() + 5.0);
  EXPECT_EQ(savedCoins(o), 1000 + o.summary["TotalCoinScore"].get<int>());
}

TEST(BattleRun, TheSameSeedPlaysTheSameBattle) {
  const fs::path a = freshDir("seed-a");
  const fs::path b = freshDir("seed-b");
  for (const fs::path& d : {a, b})
    std::ofstream(d / "script.json") << R"([{"t": 0, "autofire": true}, {"t": 0, "collect": true}])";
  const Outcome first =
      playLevel3(a, "--seed 7 --script " + (a / "script.json").string() + " --events " + (a / "events.jsonl").string());
  const Outcome second =
      playLevel3(b, "--seed 7 --script " + (b / "script.json").string() + " --events " + (b / "events.jsonl").string());
  EXPECT_EQ(first.summary, second.summary);
  const auto read = [](const fs::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  std::string ea = read(a / "events.jsonl");
  std::string eb = read(b / "events.jsonl");
  EXPECT_FALSE(ea.empty());
  // The save folders differ by name; everything else must match line for line.
  for (auto* text : {&ea, &eb}) {
    for (const auto& dir : {a.string(), b.string()}) {
      for (std::size_t at = text->find(dir); at != std::string::npos; at = text->find(dir))
        text->replace(at, dir.size(), "DIR");
    }
  }
  EXPECT_TRUE(ea == eb) << "the two runs' events differ";
}

}  // namespace
