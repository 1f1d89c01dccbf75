// SPDX-License-Identifier: MIT
// `deckguard autoplay --levels A-B`: the game played headless by a bot, from a launch on. The
// bot goes the way a player goes: the first screen (a new player watches the logo, taps the
// story away and lands in level 1), the main menu's play button, the level map's button of the
// next level to play, the battle (AutoplayBot), and after it the result panel's map button, or
// its restart after a defeat. A level beyond the map's reach (not yet unlocked) is chosen as
// `sim --level` chooses it. Every battle of a level from A to B makes a row of the CSV: the
// level, whether it was won, its seconds of game time, the ship's health left, the coins it
// paid, the shots fired and the revives taken.
//
// The frame time is fixed and real time simulated, as in `sim`, so a run with one seed plays
// the same way every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace deckguard::app {

struct AutoplayOptions {
  int firstLevel = 1;
  int lastLevel = 1;
  std::uint64_t seed = 1;
  std::string dataDir;    // empty: a fresh temporary folder
  std::string csvFile;    // empty: the rows go to stdout
  std::string eventsFile;
  std::string dumpStore;
  std::string hintShots;  // a folder for a picture of each tutorial hint (app/HintShots)
  double dt = 1.0 / 60.0;
  double maxTime = 7200.0;   // seconds of simulated real time for the whole run
  int attemptsPerLevel = 5;  // a level lost this often ends the run
};

// Parses "3-7" or "4"; false with `error` for anything else or a range outside 1..80.
bool parseLevelRange(const std::string& text, int& first, int& last, std::string& error);

class AutoplayRunner {
 public:
  explicit AutoplayRunner(AutoplayOptions options) : options_(std::move(options)) {}
  // Runs to the end; returns the process exit code (0: every level won; 1: a failure, the run
  // gave up on a level or the progress did not reach the disk; 3: out of time).
  int run();

  struct Battle {
    int level = 0;
    bool won = false;
    double gameSeconds = 0.0;
    float shipHealth = 0.f;
    int coins = 0;
    int shots = 0;
    int revives = 0;
  };
  static std::string csvHeader();
  static std::string csvRow(const Battle& b);

 private:
  void watch(std::string_view kind, const nlohmann::json& fields);
  // The hints the bot met, in order ("hint" events that showed a hint, pointers left out).
  std::vector<std::string> hints_;

  AutoplayOptions options_;
  std::vector<Battle> battles_;
  // What the events say of the battle under way.
  std::string screen_;
  bool screenChanged_ = false;
  int battleLevel_ = 0;
  double battleStart_ = 0.0;
  int shots_ = 0;
  bool resultSeen_ = false;
  std::string result_;
  int coins_ = 0;
};

}  // namespace deckguard::app
