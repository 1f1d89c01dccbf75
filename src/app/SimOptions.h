// SPDX-License-Identifier: MIT
// The options of `deckguard sim`, parsed and checked before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalDateTime.h"
#include "platform/store/KeyValueStore.h"

namespace deckguard::app {

// The longest run, and the latest time any option may name: a simulated day, so that a
// mistyped time fails at once instead of running for ever.
inline constexpr double kMaxSimSeconds = 86400.0;

// One `--set KEY=type:value`.
struct PresetValue {
  std::string key;
  platform::StoreValue value;
};

// What `--until` waits for.
struct UntilCondition {
  enum class Kind { None, Victory, Defeat, Result, Scene, Time };
  Kind kind = Kind::None;
  std::string scene;  // Kind::Scene
  double time = 0.0;  // Kind::Time, game seconds
};

// `--record FILE` and its timing: a gameplay capture of the run (app/SimRecording).
struct RecordingOptions {
  std::string file;      // empty: no recording
  double from = 0.0;     // seconds of real time
  double length = 12.0;  // seconds of real time
  int fps = 30;
};

struct SimOptions {
  std::string dataDir;  // empty: a fresh temporary folder
  std::vector<PresetValue> presets;
  std::string start = "boot";
  int level = 0;
  std::string scriptFile;
  UntilCondition until;
  double maxTime = 600.0;  // seconds of simulated real time
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 1;
  std::string ads = "watched";
  std::string timeUrl;
  std::string timeCaFile;
  std::optional<platform::LocalDateTime> clockAt;  // the device clock's start; empty: now
  std::string dumpStore;
  std::string eventsFile;
  bool analytics = false;  // append the analytics events to analytics.jsonl in the save folder
  std::string screenshot;
  double screenshotAt = 0.0;
  bool screenshotAtRealTime = false;  // --at-real: screenshotAt is real time
  RecordingOptions recording;
};

// Parses "KEY=int:5", "KEY=float:1.5", "KEY=bool:true", "KEY=text:No"; numbers are read as
// NumberText reads them (no spaces, nothing after the number). On failure returns nothing and
// sets `error` to a message that names the bad part.
std::optional<PresetValue> parsePreset(const std::string& text, std::string& error);
// Parses "2026-01-05 09:03:07" (or with a "T"); nothing for another form or an impossible
// date.
std::optional<platform::LocalDateTime> parseClock(const std::string& text);
// Parses "victory", "defeat", "result", "scene:NAME" or "time:T" (0 <= T <= kMaxSimSeconds).
std::optional<UntilCondition> parseUntil(const std::string& text, std::string& error);

}  // namespace deckguard::app
