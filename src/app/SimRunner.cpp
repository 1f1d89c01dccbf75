// SPDX-License-Identifier: MIT
#include "app/SimRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/AnalyticsOutput.h"
#include "app/EventsFile.h"
#include "app/PlatformServices.h"
#include "app/ScriptDriver.h"
#include "app/SimRecording.h"
#include "app/SimScreenshot.h"
#include "app/SimScript.h"
#include "app/StoreDump.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"
#include "screens/Screens.h"

namespace deckguard::app {

namespace fs = std::filesystem;
using platform::Log;

namespace {

// Removes a folder with everything in it when it goes; does nothing for an empty path.
class FolderRemover {
 public:
  explicit FolderRemover(std::string folder) : folder_(std::move(folder)) {}
  ~FolderRemover() {
    if (folder_.empty()) return;
    // The error_code form does not throw for file system errors, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // A copy would delete the folder when it went, while the original still stood for it.
  FolderRemover(const FolderRemover&) = delete;
  FolderRemover& operator=(const FolderRemover&) = delete;

 private:
  std::string folder_;
};

}  // namespace

// Failure shows in `error`, not in the result: a given folder's path is returned even when it
// could not be created, so the caller must test `error`.
std::string SimRunner::prepareDataDir(std::string& error) const {
  std::error_code ec;
  if (!options_.dataDir.empty()) {
    fs::create_directories(options_.dataDir, ec);
    if (ec) error = "cannot create the data folder " + options_.dataDir + ": " + ec.message();
    return options_.dataDir;
  }
  std::string pattern = (fs::temp_directory_path(ec) / "deckguard-sim-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` is the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot create a temporary data folder";
    return {};
  }
  return pattern;
}

// Receives each traced event and keeps the facts that untilReached() and summary() read. Kinds not
// named here change nothing.
void SimRunner::watch(std::string_view kind, const nlohmann::json& fields) {
  if (kind == "screen") {
    sceneLoaded_ = fields.value("name", "");
  } else if (kind == "panel" && fields.value("shown", false)) {
    const std::string name = fields.value("name", "");
    // Once set, the flag stays set, so a panel that is hidden again still counts as shown.
    victoryShown_ = victoryShown_ || name == "victory";
    defeatShown_ = defeatShown_ || name == "defeat";
  } else if (kind == "result") {
    resultDone_ = true;
    result_ = fields.value("result", result_);
    tally_ = fields;
  } else if (kind == "level_start") {
    level_ = fields.value("level", level_);
  } else if (kind == "wave_start") {
    // Keeps the highest wave: starts of 1, 2, 3 and then 1 leave 3.
    waveReached_ = std::max(waveReached_, fields.value("wave", 0));
  } else if (kind == "kill") {
    ++kills_;
  }
  // A panel only fills in a missing result. A "result" event overwrites it when it comes later and
  // is not overwritten by a panel.
  if (victoryShown_ && result_ == "none") result_ = "victory";
  if (defeatShown_ && result_ == "none") result_ = "defeat";
}

// Polled once between frames. Victory, defeat and result stay true once reached, but a scene must
// still be the latest one loaded at that moment.
bool SimRunner::untilReached() const {
  using Kind = UntilCondition::Kind;
  switch (options_.until.kind) {
    case Kind::None:
      return false;
    case Kind::Victory:
      return victoryShown_;
    case Kind::Defeat:
      return defeatShown_;
    case Kind::Result:
      return resultDone_;
    case Kind::Scene:
      return sceneLoaded_ == options_.until.scene;
    case Kind::Time:
      return platform::Time::time >= options_.until.time;
  }
  return false;
}

nlohmann::json SimRunner::summary() const {
  nlohmann::json s = {
      {"result", result_},
      {"gameTime", platform::Time::time},
      {"realTime", platform::Time::realtimeSinceStartup},
      {"level", level_},
      {"wave", waveReached_},
      {"kills", kills_},
      {"screen", sceneLoaded_},
  };
  for (const char* bar :
       {"killScore", "lootScore", "multiScore", "healthBonusPercentage", "doubleScore", "TotalCoinScore"}) {
    // Before any "result" event there is no tally, so the scores are reported as 0 and the keys
    // are present in every summary.
    s[bar] = tally_.contains(bar) ? tally_[bar] : nlohmann::json(0);
  }
  return s;
}

int SimRunner::run() {
  std::string error;
  // Loaded before the data folder is made, so a bad script leaves no folder behind.
  if (!options_.scriptFile.empty()) {
    auto actions = loadScript(options_.scriptFile, error);
    if (!actions) {
      std::fprintf(stderr, "deckguard sim: --script %s\n", error.c_str());
      return kExitUsage;
    }
    script_ = std::move(*actions);
  }
  const std::string dataDir = prepareDataDir(error);
  if (!error.empty()) {
    std::fprintf(stderr, "deckguard sim: %s\n", error.c_str());
    return kExitFailure;
  }
  // A run without --data leaves nothing behind, however it ends.
  const FolderRemover temporaryFolder(options_.dataDir.empty() ? dataDir : std::string());

  std::unique_ptr<EventsFile> events;
  if (!options_.eventsFile.empty()) {
    events = std::make_unique<EventsFile>(options_.eventsFile);
    if (!events->isOpen()) {
      std::fprintf(stderr, "deckguard sim: cannot write the events file %s\n", options_.eventsFile.c_str());
      return kExitFailure;
    }
  }
  // watch() runs with or without an events file, because the end condition and the summary depend
  // on it.
  platform::EventTrace::setSink([this, &events](std::string_view kind, const nlohmann::json& fields) {
    watch(kind, fields);
    if (events) events->write(kind, fields);
  });
  // 0 stands for no log sink, and the removal below tests for it.
  const int logSink = events ? Log::addSink([&events](platform::LogLevel level, std::string_view line) {
    events->write("log", {{"level", platform::toString(level)}, {"line", line}});
  })
                             : 0;

  int exitCode = kExitOk;
  {
    platform::StoreFile storeFile(dataDir);
    platform::ProgressStore::attach(&storeFile.progress());
    platform::SettingsStore::attach(&storeFile.settings());
    for (const auto& p : options_.presets) {
      std::visit(
          [&p](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The types must match exactly, with no conversion between them, and the branches of
            // other types are not compiled: a string never meets SetInt.
            if constexpr (std::is_same_v<V, std::int32_t>) platform::ProgressStore::SetInt(p.key, v);
            if constexpr (std::is_same_v<V, float>) platform::ProgressStore::SetFloat(p.key, v);
            if constexpr (std::is_same_v<V, bool>) platform::ProgressStore::SetBool(p.key, v);
            if constexpr (std::is_same_v<V, std::string>) platform::ProgressStore::SetString(p.key, v);
          },
          p.value);
    }
    if (!options_.presets.empty()) platform::ProgressStore::Flush();

    // Seeded before the engine is built, so random draws made during its setup follow the seed
    // too.
    platform::Random::seed(options_.seed);
    // The rewarded-video double answers as --ads says; the option's values are checked by
    // the command line.
    platform::ScriptedRewardedVideo videos(platform::ScriptedRewardedVideo::outcomeFromName(options_.ads)
                                               .value_or(platform::ScriptedRewardedVideo::Outcome::None));
    platform::RewardedVideo::setCurrent(&videos);
    PlatformServices services({.headless = true, .dataDir = dataDir, .clockAt = options_.clockAt});
    // The device double records the screen switch, store pages and a quit, which ends the run.
    platform::RecordingDevice device;
    platform::Device::setCurrent(&device);
    {
      const AnalyticsOutput analytics(options_.analytics, dataDir);
      // The inner block destroys the engine while the video and device doubles are still
      // registered, so its teardown can still reach them.
      platform::Engine engine;
      screens::installSystems(engine, {.headless = true});
      screens::registerContent(engine);
      screens::startServices(engine, {.timeUrl = options_.timeUrl, .timeCaFile = options_.timeCaFile});

      // Setup errors clear this flag instead of returning, so the detaching below happens on every
      // path from here.
      bool ready = true;
      if (options_.level > 0) {
        if (!screens::selectLevel(options_.level, error)) {
          std::fprintf(stderr, "deckguard sim: --level %d: %s\n", options_.level, error.c_str());
          exitCode = kExitUsage;
          ready = false;
        }
      }
      if (ready) {
        const std::string first = options_.start == "boot" ? std::string("Boot") : options_.start;
        // A missing "Boot" screen is accepted under the default start; any other unknown name is a
        // usage error.
        if (engine.hasScreen(first)) {
          engine.loadSceneNow(first);
        } else if (options_.start != "boot") {
          std::fprintf(stderr, "deckguard sim: --start %s: no such screen\n", options_.start.c_str());
          exitCode = kExitUsage;
          ready = false;
        }
      }
      SimScreenshot screenshot(options_.screenshot, options_.screenshotAt, options_.screenshotAtRealTime);
      if (ready && !screenshot.open(engine, error)) {
        std::fprintf(stderr, "deckguard sim: --screenshot: %s\n", error.c_str());
        exitCode = kExitFailure;
        ready = false;
      }
      // Declared after the engine and so destroyed before it, as SimRecording requires.
      SimRecording recording(options_.recording);
      if (ready && !recording.open(engine, error)) {
        std::fprintf(stderr, "deckguard sim: --record: %s\n", error.c_str());
        exitCode = kExitFailure;
        ready = false;
      }
      if (ready) {
        ScriptDriver driver(script_);
        // The conditions are tested before each step, so one that already holds runs no frame. The
        // tolerance keeps a sum of steps that lands a hair under maxTime, such as 599.9999999999
        // for 600, from adding another frame.
        while (platform::Time::realtimeSinceStartup + 1e-9 < options_.maxTime && !untilReached() && driver.ok() &&
               !device.quitRequested()) {
          // Input is queued before the step, so this frame can act on it; the captures follow the
          // step and see its outcome.
          driver.beforeFrame(engine);
          // A fetch started last frame has ended before this one: it takes no simulated time.
          services.settleFetches();
          engine.step(options_.dt);
          screenshot.afterFrame();
          recording.afterFrame();
        }
        // The run is over, as quitting is: the quit hooks run (the reminders are scheduled).
        engine.applicationQuit();
        // The three checks are independent: each prints its own message, and a failed script does
        // not stop the recording from being completed.
        if (!driver.ok()) {
          std::fprintf(stderr, "deckguard sim: %s\n", driver.error().c_str());
          exitCode = kExitFailure;
        }
        if (!recording.finish(error)) {
          std::fprintf(stderr, "deckguard sim: %s\n", error.c_str());
          exitCode = kExitFailure;
        }
        if (!screenshot.succeeded(error)) {
          std::fprintf(stderr, "deckguard sim: %s\n", error.c_str());
          exitCode = kExitFailure;
        }
        // Only a run with no other failure gets this code, so it tells a script or capture error
        // from a goal not met.
        if (exitCode == kExitOk && options_.until.kind != UntilCondition::Kind::None && !untilReached()) {
          if (device.quitRequested()) {
            std::fprintf(stderr, "deckguard sim: the game quit before --until was reached\n");
          } else {
            std::fprintf(stderr, "deckguard sim: --until was not reached within --max-time %g s\n", options_.maxTime);
          }
          exitCode = kExitUntilNotReached;
        }
        nlohmann::json line = summary();
        line["quit"] = device.quitRequested();
        // The summary is one line on stdout, while errors go to stderr. The replace handler
        // substitutes invalid UTF-8, where the default would throw.
        std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        std::fflush(stdout);
      }
    }
    platform::RewardedVideo::setCurrent(nullptr);
    platform::Device::setCurrent(nullptr);
    // Asked while storeFile still exists and after the engine has gone, so saves made during its
    // teardown count as well.
    if (const std::string unsaved = storeFile.unsavedReason(); !unsaved.empty() && exitCode != kExitUsage) {
      std::fprintf(stderr, "deckguard sim: %s\n", unsaved.c_str());
      exitCode = kExitFailure;
    }
    // The stores hold pointers into storeFile, which ends with this block.
    platform::ProgressStore::attach(nullptr);
    platform::SettingsStore::attach(nullptr);
  }

  // Both sinks refer to `events`, so they are removed before the file is closed and destroyed.
  if (logSink) Log::removeSink(logSink);
  platform::EventTrace::setSink(nullptr);
  if (events && !events->close() && exitCode != kExitUsage) {
    std::fprintf(stderr, "deckguard sim: cannot write the events file %s\n", options_.eventsFile.c_str());
    exitCode = kExitFailure;
  }

  // Runs after storeFile has gone, so the dump shows what reached the folder. A temporary folder
  // still exists here, as its remover acts only when run() returns.
  if (!options_.dumpStore.empty() && exitCode != kExitUsage) {
    if (!dumpDurableStore(dataDir, options_.dumpStore, error)) {
      std::fprintf(stderr, "deckguard sim: --dump-store: %s\n", error.c_str());
      return kExitFailure;
    }
  }
  return exitCode;
}

}  // namespace deckguard::app
