// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/PlayRunner.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "platform/store/SaveTransfer.h"
#include "shop/ShopPolicy.h"

namespace deckguard::app {

namespace {

// Adds the options shared by every command that runs the game loop.
void addSimOptions(CLI::App& cmd, SimOptions& o, std::vector<std::string>& sets, std::string& until) {
  cmd.add_option("--data", o.dataDir, "save folder (a fresh temporary one when absent)");
  cmd.add_option("--set", sets, "KEY=int:5 | KEY=float:1.5 | KEY=bool:true | KEY=text:No, written before start-up");
  cmd.add_option("--start", o.start, "first screen: boot, MainMenu, LevelSelection, ShopMenu, Game, Gallery");
  cmd.add_option("--level", o.level, "level to play, chosen as its level-map button does")->check(CLI::Range(1, 80));
  cmd.add_option("--script", o.scriptFile, "JSON list of timed input actions");
  cmd.add_option("--until", until, "victory | defeat | result | scene:NAME | time:T");
  cmd.add_option("--max-time", o.maxTime, "cap in seconds of simulated real time")->check(CLI::PositiveNumber);
  cmd.add_option("--dt", o.dt, "frame time in seconds")->check(CLI::Range(1e-4, 1.0));
  cmd.add_option("--seed", o.seed, "random seed");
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
  auto* at = cmd.add_option("--at", o.screenshotAt, "game time of the screenshot")->check(CLI::NonNegativeNumber);
  cmd.add_option_function<double>(
         "--at-real",
         [&o](double t) {
           o.screenshotAt = t;
           o.screenshotAtRealTime = true;
         },
         "real time of the screenshot (panels stop the game clock)")
      ->check(CLI::NonNegativeNumber)
      ->excludes(at);
  auto* record =
      cmd.add_option("--record", o.recording.file, "write a gameplay capture (.gif, .webm, .mp4) with ffmpeg")
          ->excludes("--screenshot");
  cmd.add_option("--record-from", o.recording.from, "real time at which the capture starts")
      ->check(CLI::Range(0.0, 1e6))
      ->needs(record);
  cmd.add_option("--record-for", o.recording.length, "seconds of real time captured")
      ->check(CLI::Range(0.1, 600.0))
      ->needs(record);
  cmd.add_option("--record-fps", o.recording.fps, "frames a second of the capture")
      ->check(CLI::Range(1, 60))
      ->needs(record);
}

// Turns the raw strings into typed options; false (with a message printed) when malformed.
bool finishSimOptions(SimOptions& o, const std::vector<std::string>& sets, const std::string& until) {
  std::string error;
  // A range check lets NaN through (every comparison with it is false).
  if (!std::isfinite(o.recording.from) || !std::isfinite(o.recording.length)) {
    std::fprintf(stderr, "deckguard: --record-from and --record-for take finite numbers\n");
    return false;
  }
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
    cmd->add_option("--frames", play.maxFrames, "quit after this many frames")->check(CLI::NonNegativeNumber);
    cmd->add_option("--screenshot", play.screenshot, "write a PNG of the frame at --at");
    cmd->add_option("--at", play.screenshotAt, "game time of the screenshot")->check(CLI::NonNegativeNumber);
  }
  playCmd->add_option("--start", play.start, "first screen (Boot, the normal launch, by default)");
  playCmd->add_option("--level", play.level, "play this level at once")->check(CLI::Range(1, 80));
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
  autoplayCmd->add_option("--seed", autoplay.seed, "random seed");
  autoplayCmd->add_option("--data", autoplay.dataDir, "save folder (a fresh temporary one when absent)");
  autoplayCmd->add_option("--csv", autoplay.csvFile, "write a row per battle to this file (default: stdout)");
  autoplayCmd->add_option("--events", autoplay.eventsFile, "write JSON-lines events to this file");
  autoplayCmd->add_option("--dump-store", autoplay.dumpStore, "write the durable keys as JSON to this file");
  autoplayCmd->add_option("--hint-shots", autoplay.hintShots, "write a picture of each tutorial hint into this folder");
  autoplayCmd->add_option("--max-time", autoplay.maxTime, "cap in seconds of simulated real time")
      ->check(CLI::PositiveNumber);
  autoplayCmd->add_option("--dt", autoplay.dt, "frame time in seconds")->check(CLI::Range(1e-4, 1.0));
  autoplayCmd->add_option("--policy", autoplay.policy, "how the shop is used between battles: none, cheapest-upgrade")
      ->check(CLI::IsMember({std::string(ShopPolicy::kNone), std::string(ShopPolicy::kCheapestUpgrade)}));
  autoplayCmd->add_option("--plot", autoplay.plotFile, "draw the campaign as an SVG picture into this file");
  int autoplayJobs = 1;
  autoplayCmd->add_option("--jobs", autoplayJobs, "run this many seeds (seed, seed + 1, ...) in parallel processes")
      ->check(CLI::Range(1, 64));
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
        std::fprintf(stderr, "deckguard: autoplay --jobs %d needs --csv FILE (each seed writes its own)\n", autoplayJobs);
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
