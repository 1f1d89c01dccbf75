// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/NumberText.h"
#include "app/PlayRunner.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "platform/store/SaveTransfer.h"
#include "shop/ShopPolicy.h"

namespace deckguard::app {

namespace {

// Number options are read by NumberText, not by CLI11's own conversion: that one lets "nan"
// through every range check, wraps "-1" into an unsigned seed and skips spaces. A value that
// is malformed or out of range fails the parse with a message naming the option (exit 2).
void refuse(const std::string& option, const std::string& what, const std::string& text) {
  throw CLI::ValidationError(option, fmt::format("expects {}, got \"{}\"", what, text));
}

// The values a seconds option takes: low ... high, or above low when `aboveLow`.
struct SecondsRange {
  double low = 0.0;
  double high = kMaxSimSeconds;
  bool aboveLow = false;
};

// A finite number of seconds within `range`, handed to `use`.
CLI::Option* secondsOption(CLI::App& cmd, const std::string& name, std::function<void(double)> use,
                           const std::string& help, SecondsRange range = {}) {
  const std::string what = range.aboveLow
                               ? fmt::format("a number of seconds above {:g}, at most {:g}", range.low, range.high)
                               : fmt::format("a number of seconds from {:g} to {:g}", range.low, range.high);
  return cmd
      .add_option_function<std::string>(
          name,
          [name, use = std::move(use), what, range](const std::string& text) {
            const auto v = NumberText::finiteDouble(text);
            const bool inRange = v && (range.aboveLow ? *v > range.low : *v >= range.low) && *v <= range.high;
            if (!inRange) refuse(name, what, text);
            use(*v);
          },
          help)
      ->type_name("SECONDS");
}

CLI::Option* secondsOption(CLI::App& cmd, const std::string& name, double& target, const std::string& help,
                           SecondsRange range = {}) {
  return secondsOption(
      cmd, name, [&target](double v) { target = v; }, help, range);
}

// A whole number from `low` to `high`.
CLI::Option* integerOption(CLI::App& cmd, const std::string& name, int& target, int low, int high,
                           const std::string& help) {
  return cmd
      .add_option_function<std::string>(
          name,
          [name, &target, low, high](const std::string& text) {
            const auto v = NumberText::int32(text);
            if (!v || *v < low || *v > high) refuse(name, fmt::format("a whole number from {} to {}", low, high), text);
            target = *v;
          },
          help)
      ->type_name("INT");
}

// The random seed: a whole number from 0 to 2^64 - 1; "-1" is refused, never wrapped around.
CLI::Option* seedOption(CLI::App& cmd, std::uint64_t& target) {
  return cmd
      .add_option_function<std::string>(
          "--seed",
          [&target](const std::string& text) {
            const auto v = NumberText::uint64(text);
            if (!v) refuse("--seed", "a whole number from 0 to 18446744073709551615", text);
            target = *v;
          },
          "random seed")
      ->type_name("UINT64");
}

// Adds the options shared by every command that runs the game loop.
void addSimOptions(CLI::App& cmd, SimOptions& o, std::vector<std::string>& sets, std::string& until) {
  cmd.add_option("--data", o.dataDir, "save folder (a fresh temporary one when absent)");
  cmd.add_option("--set", sets, "KEY=int:5 | KEY=float:1.5 | KEY=bool:true | KEY=text:No, written before start-up");
  cmd.add_option("--start", o.start, "first screen: boot, MainMenu, LevelSelection, ShopMenu, Game, Gallery");
  integerOption(cmd, "--level", o.level, 1, 80, "level to play, chosen as its level-map button does");
  cmd.add_option("--script", o.scriptFile, "JSON list of timed input actions");
  cmd.add_option("--until", until, "victory | defeat | result | scene:NAME | time:T");
  secondsOption(cmd, "--max-time", o.maxTime, "cap in seconds of simulated real time", {.aboveLow = true});
  secondsOption(cmd, "--dt", o.dt, "frame time in seconds", {.low = 1e-4, .high = 1.0});
  seedOption(cmd, o.seed);
  cmd.add_option("--ads", o.ads, "rewarded videos: watched, skipped or none")
      ->check(CLI::IsMember({"watched", "skipped", "none"}));
  cmd.add_option("--time-url", o.timeUrl, "address of the time service (https://, or http:// to this machine)");
  cmd.add_option("--time-ca", o.timeCaFile, "PEM file of certificates to trust for the time service")
      ->check(CLI::ExistingFile);
  cmd.add_option_function<std::string>(
      "--clock",
      [&o](const std::string& text) {
        o.clockAt = parseClock(text);
        if (!o.clockAt) throw CLI::ValidationError("--clock", "\"" + text + "\" is not YYYY-MM-DD HH:MM:SS");
      },
      "the device clock's start, \"YYYY-MM-DD HH:MM:SS\" (default: now)");
  cmd.add_option("--dump-store", o.dumpStore, "write the durable keys as JSON to this file");
  cmd.add_option("--events", o.eventsFile, "write JSON-lines events to this file");
  cmd.add_flag("--analytics", o.analytics, "append the analytics events to analytics.jsonl in the save folder");
  cmd.add_option("--screenshot", o.screenshot, "write a PNG of the frame at --at");
  auto* at = secondsOption(cmd, "--at", o.screenshotAt, "game time of the screenshot");
  secondsOption(
      cmd, "--at-real",
      [&o](double t) {
        o.screenshotAt = t;
        o.screenshotAtRealTime = true;
      },
      "real time of the screenshot (panels stop the game clock)")
      ->excludes(at);
  auto* record =
      cmd.add_option("--record", o.recording.file, "write a gameplay capture (.gif, .webm, .mp4) with ffmpeg")
          ->excludes("--screenshot");
  secondsOption(cmd, "--record-from", o.recording.from, "real time at which the capture starts")->needs(record);
  secondsOption(cmd, "--record-for", o.recording.length, "seconds of real time captured", {.low = 0.1, .high = 600.0})
      ->needs(record);
  integerOption(cmd, "--record-fps", o.recording.fps, 1, 60, "frames a second of the capture")->needs(record);
}

// Turns the raw strings into typed options; false (with a message printed) when malformed.
bool finishSimOptions(SimOptions& o, const std::vector<std::string>& sets, const std::string& until) {
  std::string error;
  for (const auto& s : sets) {
    auto p = parsePreset(s, error);
    if (!p) {
      std::fprintf(stderr, "deckguard: %s\n", error.c_str());
      return false;
    }
    o.presets.push_back(std::move(*p));
  }
  if (!until.empty()) {
    auto u = parseUntil(until, error);
    if (!u) {
      std::fprintf(stderr, "deckguard: %s\n", error.c_str());
      return false;
    }
    o.until = *u;
  }
  return true;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Deckguard: defend the ship against waves of monsters"};
  app.require_subcommand(1);

  SimOptions sim;
  std::vector<std::string> sets;
  std::string until;
  CLI::App* simCmd = app.add_subcommand("sim", "run the game headless with null render and audio");
  addSimOptions(*simCmd, sim, sets, until);

  PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "play the game in a window (the mouse is the finger)");
  CLI::App* galleryCmd = app.add_subcommand("gallery", "show the art and UI samples in a window");
  for (CLI::App* cmd : {playCmd, galleryCmd}) {
    cmd->add_option("--data", play.dataDir, "save folder (default: $XDG_DATA_HOME/deckguard)");
    cmd->add_flag("--fullscreen", play.fullscreen, "start in fullscreen (F11 toggles)");
    cmd->add_flag("--analytics", play.analytics, "append the analytics events to analytics.jsonl in the save folder");
    cmd->add_option("--renderer", play.renderer, "SDL render driver, e.g. software");
    integerOption(*cmd, "--frames", play.maxFrames, 0, std::numeric_limits<int>::max(), "quit after this many frames");
    cmd->add_option("--screenshot", play.screenshot, "write a PNG of the frame at --at");
    secondsOption(*cmd, "--at", play.screenshotAt, "game time of the screenshot");
  }
  playCmd->add_option("--start", play.start, "first screen (Boot, the normal launch, by default)");
  integerOption(*playCmd, "--level", play.level, 1, 80, "play this level at once");
  playCmd->add_option("--script", play.scriptFile, "JSON list of timed input actions, as sim takes them");
  playCmd->add_option("--time-url", play.timeUrl, "address of the time service (https://, or http:// to this machine)");
  playCmd->add_option("--time-ca", play.timeCaFile, "PEM file of certificates to trust for the time service")
      ->check(CLI::ExistingFile);
  playCmd->add_option("--ads", play.ads, "rewarded videos: watched, skipped or none")
      ->check(CLI::IsMember({"watched", "skipped", "none"}));

  AutoplayOptions autoplay;
  std::string levels;
  CLI::App* autoplayCmd =
      app.add_subcommand("autoplay", "play levels headless with a bot that uses only a player's input");
  autoplayCmd->add_option("--levels", levels, "the levels to win, A-B (or one level)")->required();
  seedOption(*autoplayCmd, autoplay.seed);
  autoplayCmd->add_option("--data", autoplay.dataDir, "save folder (a fresh temporary one when absent)");
  autoplayCmd->add_option("--csv", autoplay.csvFile, "write a row per battle to this file (default: stdout)");
  autoplayCmd->add_option("--events", autoplay.eventsFile, "write JSON-lines events to this file");
  autoplayCmd->add_option("--dump-store", autoplay.dumpStore, "write the durable keys as JSON to this file");
  autoplayCmd->add_option("--hint-shots", autoplay.hintShots, "write a picture of each tutorial hint into this folder");
  secondsOption(*autoplayCmd, "--max-time", autoplay.maxTime, "cap in seconds of simulated real time",
                {.aboveLow = true});
  secondsOption(*autoplayCmd, "--dt", autoplay.dt, "frame time in seconds", {.low = 1e-4, .high = 1.0});
  autoplayCmd->add_option("--attempts", autoplay.attemptsPerLevel, "tries at one level before the run gives up")
      ->check(CLI::PositiveNumber);
  CLI::Option* battlesOption =
      autoplayCmd->add_option("--battles", autoplay.maxBattles, "end the run, as a success, after this many battles")
          ->check(CLI::PositiveNumber);
  autoplayCmd->add_flag("--loop", autoplay.loop, "once the last level is won, play the range again (needs --battles)")
      ->needs(battlesOption);
  autoplayCmd
      ->add_option("--policy", autoplay.policy,
                   "how the shop is used between battles: none, cheapest-upgrade, balanced, newest-gear")
      ->check(CLI::IsMember({std::string(ShopPolicy::kNone), std::string(ShopPolicy::kCheapestUpgrade),
                             std::string(ShopPolicy::kBalanced), std::string(ShopPolicy::kNewestGear)}));
  autoplayCmd->add_option("--plot", autoplay.plotFile, "draw the campaign as an SVG picture into this file");
  int autoplayJobs = 1;
  integerOption(*autoplayCmd, "--jobs", autoplayJobs, 1, 64,
                "run this many seeds (seed, seed + 1, ...) in parallel processes");
  autoplayCmd->add_option_function<std::string>(
      "--clock",
      [&autoplay](const std::string& text) {
        const auto at = parseClock(text);
        if (!at) throw CLI::ValidationError("--clock", "\"" + text + "\" is not YYYY-MM-DD HH:MM:SS");
        autoplay.clockAt = *at;
      },
      "the device clock's start, \"YYYY-MM-DD HH:MM:SS\" (default: 2026-03-02 10:00:00)");

  std::string saveFolder;
  std::string saveFile;
  CLI::App* saveCmd = app.add_subcommand("save", "copy the saved progress to or from a file");
  saveCmd->require_subcommand(1);
  CLI::App* exportCmd = saveCmd->add_subcommand("export", "write the save to FILE");
  CLI::App* importCmd = saveCmd->add_subcommand("import", "replace the save by FILE (the current one is kept aside)");
  for (CLI::App* cmd : {exportCmd, importCmd}) {
    cmd->add_option("FILE", saveFile, "the save file")->required();
    cmd->add_option("--data", saveFolder, "save folder (default: $XDG_DATA_HOME/deckguard)");
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }

  if (saveCmd->parsed()) {
    if (saveFolder.empty()) saveFolder = defaultDataDir();
    const platform::SaveTransferResult result =
        exportCmd->parsed() ? platform::exportSave(saveFolder, saveFile) : platform::importSave(saveFolder, saveFile);
    std::fprintf(result.ok ? stdout : stderr, "deckguard save: %s\n", result.message.c_str());
    return result.ok ? kExitOk : kExitFailure;
  }
  if (playCmd->parsed()) return runPlay(play);
  if (galleryCmd->parsed()) {
    play.start = "Gallery";
    return runPlay(play);
  }
  if (autoplayCmd->parsed()) {
    std::string error;
    if (!parseLevelRange(levels, autoplay.firstLevel, autoplay.lastLevel, error)) {
      std::fprintf(stderr, "deckguard: %s\n", error.c_str());
      return kExitUsage;
    }
    if (autoplayJobs > 1) {
      if (autoplay.csvFile.empty()) {
        std::fprintf(stderr, "deckguard: autoplay --jobs %d needs --csv FILE (each seed writes its own)\n",
                     autoplayJobs);
        return kExitUsage;
      }
      return runAutoplayJobs(autoplay, autoplayJobs);
    }
    return AutoplayRunner(std::move(autoplay)).run();
  }
  if (simCmd->parsed()) {
    if (!finishSimOptions(sim, sets, until)) return kExitUsage;
    return SimRunner(std::move(sim)).run();
  }
  return kExitUsage;
}

}  // namespace deckguard::app
