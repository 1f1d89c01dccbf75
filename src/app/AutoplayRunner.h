// SPDX-License-Identifier: MIT
// `deckguard autoplay --levels A-B`: the game played headless by a bot, from a launch on. The
// bot goes the way a player goes: the first screen (a new player watches the logo, taps the
// story away and lands in level 1), the main menu's play button, the level map's button of the
// next level to play, the battle (AutoplayBot), and after it the shop: the result panel's way
// there after a victory, the level map's shop button after a defeat. In the shop a named
// ShopPolicy spends the coins through the screen's own wallet and the shop's rules, then the
// shop's map button leads to the next battle (the same level again after a defeat). A level
// beyond the map's reach (not yet unlocked) is chosen as `sim --level` chooses it. Every
// battle of a level from A to B makes a row of the CSV (CampaignRow), and `--plot` draws the
// rows (CampaignPlot).
//
// The frame time is fixed, real time simulated and the device clock starts at a fixed moment,
// so a run with one seed and one policy plays the same way and leaves the same save every
// time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CampaignRow.h"
#include "platform/services/LocalDateTime.h"

namespace platform {
class Button;
}

namespace deckguard::app {

struct AutoplayOptions {
  int firstLevel = 1;
  int lastLevel = 1;
  std::uint64_t seed = 1;
  std::string policy = "cheapest-upgrade";  // the ShopPolicy that spends between battles
  std::string dataDir;                      // empty: a fresh temporary folder
  std::string csvFile;                      // empty: the rows go to stdout
  std::string plotFile;                     // empty: no picture
  std::string eventsFile;
  std::string dumpStore;
  std::string hintShots;  // a folder for a picture of each tutorial hint (app/HintShots)
  double dt = 1.0 / 60.0;
  // Seconds of simulated real time for the whole run: a day, the option's ceiling, because the
  // whole campaign takes about four hours of play and a hard level may take five tries.
  double maxTime = 86400.0;
  int attemptsPerLevel = 5;  // a level lost this often ends the run
  int maxBattles = 0;        // above 0: the run ends, as a success, after this many battles of the range
  bool loop = false;         // the range won, it is played again from its first level (until maxBattles)
  // The device clock's start: fixed, so the calendar and the wheel give the same every run.
  platform::LocalDateTime clockAt{2026, 3, 2, 10, 0, 0};
};

// `count` runs of `options` side by side in child processes, with the seeds seed .. seed +
// count - 1; each writes its own files, named after the given ones with "-seed<N>" before the
// extension (and its own save folder under --data). Returns the worst exit code.
int runAutoplayJobs(const AutoplayOptions& options, int count);
// "runs/a.csv" with seed 7: "runs/a-seed7.csv"; an empty name stays empty.
std::string withSeed(const std::string& file, std::uint64_t seed);

// Parses "3-7" or "4"; false with `error` for anything else or a range outside 1..80.
bool parseLevelRange(const std::string& text, int& first, int& last, std::string& error);

class AutoplayRunner {
 public:
  explicit AutoplayRunner(AutoplayOptions options) : options_(std::move(options)) {}
  // Runs to the end; returns the process exit code (0: every level won; 1: a failure, the run
  // gave up on a level or the progress did not reach the disk; 3: out of time).
  int run();

  const std::vector<CampaignRow>& battles() const { return battles_; }

 private:
  // The shop visit between battles, once the screen has settled; true when it was made.
  bool shop();
  // What the shop's guided tour asks for now: whether it is up, and the control it presents.
  struct TourState {
    bool busy = false;
    platform::Button* control = nullptr;
    bool atMapStep = false;  // the control is the tour's copy of the map button
  };
  static TourState shopTour();
  void watch(std::string_view kind, const nlohmann::json& fields);
  // The hints the bot met, in order ("hint" events that showed a hint, pointers left out).
  std::vector<std::string> hints_;

  AutoplayOptions options_;
  std::vector<CampaignRow> battles_;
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
