// SPDX-License-Identifier: MIT
// `deckguard sim`: the real game loop with null render and audio backends, a fixed frame
// time and simulated real time, so runs are repeatable and faster than real time.
#pragma once

#include <vector>

#include "app/SimScript.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/SimOptions.h"

namespace deckguard::app {

// Exit codes of the headless commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUntilNotReached = 3;

class SimRunner {
 public:
  explicit SimRunner(SimOptions options) : options_(std::move(options)) {}
  // Runs to the end and returns the process exit code. Prints the summary line on stdout.
  int run();

 private:
  std::string prepareDataDir(std::string& error) const;
  void watch(std::string_view kind, const nlohmann::json& fields);
  bool untilReached() const;
  nlohmann::json summary() const;

  SimOptions options_;
  std::vector<ScriptAction> script_;
  // What the run has seen, from the game's events.
  bool victoryShown_ = false;
  bool defeatShown_ = false;
  bool resultDone_ = false;
  std::string sceneLoaded_;
  int level_ = 0;
  int waveReached_ = 0;
  int kills_ = 0;
  nlohmann::json tally_ = nlohmann::json::object();
  std::string result_ = "none";
};

}  // namespace deckguard::app
