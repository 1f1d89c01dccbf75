// SPDX-License-Identifier: MIT
#include "app/PlayRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/AnalyticsOutput.h"
#include "app/PlatformServices.h"
#include "app/ScriptDriver.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"
#include "platform/text/FontCache.h"
#include "platform/text/TextCache.h"
#include "platform/window/DesktopDevice.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/WindowSystem.h"
#include "screens/Screens.h"

namespace deckguard::app {

namespace {

// Writes one PNG of the frame once the game clock reaches the given time, for checking the
// windowed game's look from a script.
class ScreenshotAt final : public platform::EngineSystem {
 public:
  ScreenshotAt(std::string file, double at) : file_(std::move(file)), at_(at) {}
  void render() override {
    // One attempt only, on the first frame at or past `at_`: for 2.5 that may be a frame at 2.51.
    // A failed write is not tried again on later frames.
    if (tried_ || platform::Time::time < at_) return;
    tried_ = true;
    written_ = platform::saveScreenshot(file_);
  }
  // False (with `error`) when the PNG was not written, or its time never came.
  bool succeeded(std::string& error) const {
    if (written_) return true;
    error = tried_ ? "cannot write the screenshot " + file_
                   : fmt::format("the game clock never reached --at {} for the screenshot {}", at_, file_);
    return false;
  }

 private:
  std::string file_;
  double at_;
  bool tried_ = false;
  bool written_ = false;
};

// Feeds a --script into the windowed game, as the headless runner does, one frame ahead.
class ScriptedPlay final : public platform::EngineSystem {
 public:
  ScriptedPlay(platform::Engine& engine, std::vector<ScriptAction> actions)
      : engine_(engine), driver_(std::move(actions)) {}
  void beginFrame() override {
    // After an error the driver gets no more frames, but the game runs on; `runPlay` reports the
    // error once the loop has ended.
    if (driver_.ok()) driver_.beforeFrame(engine_);
  }
  const ScriptDriver& driver() const { return driver_; }

 private:
  platform::Engine& engine_;
  ScriptDriver driver_;
};

}  // namespace

std::string defaultDataDir() {
  namespace fs = std::filesystem;
  // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/deckguard; failing that,
  // HOME=/home/u gives /home/u/.local/share/deckguard; with neither, the folder is relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return (fs::path(xdg) / "deckguard").string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".local" / "share" / "deckguard").string();
  }
  return "deckguard-data";
}

int runPlay(const PlayOptions& options) {
  const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  platform::StoreFile storeFile(dataDir);
  // The stores are attached before the services and the engine are built, and detached at the end,
  // because `storeFile` is a local of this function.
  platform::ProgressStore::attach(&storeFile.progress());
  platform::SettingsStore::attach(&storeFile.settings());

  int exitCode = kExitOk;
  PlatformServices services({.headless = false, .dataDir = dataDir});
  // A name that matches no outcome falls back to Watched instead of stopping the run.
  platform::ScriptedRewardedVideo videos(platform::ScriptedRewardedVideo::outcomeFromName(options.ads)
                                             .value_or(platform::ScriptedRewardedVideo::Outcome::Watched));
  platform::RewardedVideo::setCurrent(&videos);
  // The desktop's screen saver switch, browser and quit.
  platform::DesktopDevice device;
  platform::Device::setCurrent(&device);
  {
    // This inner block ends the engine first and the analytics after it, both while the stores and
    // the device are still attached and before the check for unsaved data.
    const AnalyticsOutput analytics(options.analytics, dataDir);
    platform::Engine engine;
    screens::installSystems(engine, {.headless = false});
    screens::registerContent(engine);
    screens::startServices(engine, {.timeUrl = options.timeUrl, .timeCaFile = options.timeCaFile});

    std::string error;
    auto window = platform::Window::open({.fullscreen = options.fullscreen, .renderDriver = options.renderer}, error);
    if (!window) {
      std::fprintf(stderr, "deckguard play: cannot open a window: %s\n", error.c_str());
      exitCode = kExitFailure;
    } else {
      auto& windowSystem = engine.addSystem<platform::WindowSystem>(std::move(window));
      platform::FontCache fonts(contentRoot() / platform::FontCache::kDefaultFont);
      platform::TextCache text(fonts);
      windowSystem.setTextRasterizer(&text);
      // The engine owns the system; this pointer stays null without a script or when it fails to
      // load, and is read again after the loop.
      ScriptedPlay* scripted = nullptr;
      if (!options.scriptFile.empty()) {
        auto actions = loadScript(options.scriptFile, error);
        if (!actions) {
          std::fprintf(stderr, "deckguard play: --script %s\n", error.c_str());
          // A bad script does not return at once: the level is still checked, so one run can
          // report both mistakes. The exit code then keeps the game from starting.
          exitCode = kExitUsage;
        } else {
          scripted = &engine.addSystem<ScriptedPlay>(engine, std::move(*actions));
        }
      }
      ScreenshotAt* screenshot = options.screenshot.empty()
                                     ? nullptr
                                     : &engine.addSystem<ScreenshotAt>(options.screenshot, options.screenshotAt);

      std::string first = options.start == "boot" ? std::string("Boot") : options.start;
      // A level above 0 overrides `start`: the level is selected first, then the screen becomes
      // "Game". With 0 or less, `start` decides.
      if (options.level > 0) {
        if (!screens::selectLevel(options.level, error)) {
          std::fprintf(stderr, "deckguard play: --level %d: %s\n", options.level, error.c_str());
          exitCode = kExitUsage;
        }
        first = "Game";
      }
      // Checked only when nothing has failed so far, so an earlier mistake is not followed by a
      // second message about the screen.
      if (exitCode == kExitOk && !engine.hasScreen(first)) {
        std::fprintf(stderr, "deckguard play: --start %s: no such screen\n", first.c_str());
        exitCode = kExitUsage;
      }
      if (exitCode == kExitOk) {
        // The first screen is loaded before the loop starts, and only when the script, level and
        // screen were all accepted.
        engine.loadSceneNow(first);
        exitCode = platform::runWindowed(engine, {.maxFrames = options.maxFrames});
        if (scripted != nullptr && !scripted->driver().ok()) {
          std::fprintf(stderr, "deckguard play: %s\n", scripted->driver().error().c_str());
          // A failure code from the loop is kept; only a run that ended well is turned into a
          // failure. The screenshot and unsaved-data checks follow the same rule.
          if (exitCode == kExitOk) exitCode = kExitFailure;
        }
        if (screenshot != nullptr && !screenshot->succeeded(error)) {
          std::fprintf(stderr, "deckguard play: %s\n", error.c_str());
          if (exitCode == kExitOk) exitCode = kExitFailure;
        }
      }
      // `text` and `fonts` end with this branch, but the window system lives on until the engine
      // is destroyed, so it must let go of the rasteriser first.
      windowSystem.setTextRasterizer(nullptr);
    }
  }
  // Asked after the engine is gone, so a failed save during its shutdown counts too. It also runs
  // after a usage error, whose exit code stays.
  if (const std::string unsaved = storeFile.unsavedReason(); !unsaved.empty()) {
    std::fprintf(stderr, "deckguard play: %s\n", unsaved.c_str());
    if (exitCode == kExitOk) exitCode = kExitFailure;
  }
  // The videos, the device and the store file are locals, so the global pointers to them are
  // cleared before the function returns.
  platform::RewardedVideo::setCurrent(nullptr);
  platform::Device::setCurrent(nullptr);
  platform::ProgressStore::attach(nullptr);
  platform::SettingsStore::attach(nullptr);
  return exitCode;
}

}  // namespace deckguard::app
