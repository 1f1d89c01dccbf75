// SPDX-License-Identifier: MIT
#include "app/AutoplayRunner.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "app/AutoplayBot.h"
#include "app/CampaignPlot.h"
#include "app/ControlPress.h"
#include "app/EventsFile.h"
#include "app/HintShots.h"
#include "app/PlatformServices.h"
#include "app/ProcessMemory.h"
#include "app/SimRunner.h"
#include "app/StoreDump.h"
#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Button.h"
#include "screens/Screens.h"
#include "shop/Shop.h"
#include "shop/ShopPolicy.h"
#include "shop/ShopTour.h"

namespace deckguard::app {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Log;

namespace {

// Upper bound for --levels; parseLevelRange rejects a range that ends above it.
constexpr int kLastLevel = 80;
constexpr double kBootTapEvery = 1.0;   // a tap on the first screen ends the story movie
constexpr double kMapPatience = 3.0;    // seconds the map's button is looked for
constexpr double kPressEvery = 0.5;     // a control that does not take the press is pressed again
constexpr double kShopPatience = 40.0;  // seconds the shop's map button is tried
constexpr double kShopSettle = 1.0;     // the shop screen's first frames (its defaults, unlocks) come first
constexpr const char* kShopObject = "ShopManagers";
constexpr platform::Vec2 kScreenMiddle{960.f, 540.f};

// Succeeds when the whole text is one decimal int. from_chars stops at the first character it
// can't use, so the end pointer is compared too: "12" passes, while "12x", "" and a number too
// large for int fail. A minus sign is accepted, so callers check the range themselves.
bool parseInt(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// Splits at the first dash: "3-7" gives 3 and 7, and "5" with no dash gives 5 to 5. "3-7-9" fails
// because "7-9" isn't a whole number, and "-5" fails on its empty first half. On failure `first`
// and `last` may already have been written, so use them only after a true result.
bool parseLevelRange(const std::string& text, int& first, int& last, std::string& error) {
  const auto dash = text.find('-');
  const std::string_view a = std::string_view(text).substr(0, dash);
  const std::string_view b = dash == std::string::npos ? a : std::string_view(text).substr(dash + 1);
  if (!parseInt(a, first) || !parseInt(b, last) || first < 1 || last > kLastLevel || first > last) {
    error = fmt::format("--levels \"{}\": give A-B with 1 <= A <= B <= {}", text, kLastLevel);
    return false;
  }
  return true;
}

// Puts the seed before the extension, so runs side by side don't write to one file: "out/run.csv"
// with seed 7 becomes "out/run-seed7.csv". An empty name stays empty, because empty means that
// this output wasn't asked for.
std::string withSeed(const std::string& file, std::uint64_t seed) {
  if (file.empty()) return file;
  const fs::path path(file);
  return (path.parent_path() / fmt::format("{}-seed{}{}", path.stem().string(), seed, path.extension().string()))
      .string();
}

// Runs `count` campaigns as child processes, one seed each, and waits for them. Separate processes
// are needed because a run attaches its stores, device and trace sink to process-wide statics,
// which two runs in one process would overwrite.
int runAutoplayJobs(const AutoplayOptions& options, int count) {
  // Text still buffered at the fork would be copied into each child and printed again when the
  // child flushes.
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> children;
  for (int j = 0; j < count; ++j) {
    AutoplayOptions one = options;
    // With seed 10 and a count of 3 the children play seeds 10, 11 and 12, so a single job can be
    // repeated alone by giving its seed.
    one.seed = options.seed + static_cast<std::uint64_t>(j);
    one.csvFile = withSeed(options.csvFile, one.seed);
    one.plotFile = withSeed(options.plotFile, one.seed);
    one.eventsFile = withSeed(options.eventsFile, one.seed);
    one.dumpStore = withSeed(options.dumpStore, one.seed);
    one.hintShots =
        options.hintShots.empty() ? "" : (fs::path(options.hintShots) / fmt::format("seed{}", one.seed)).string();
    // An empty data folder stays empty, and the child then makes a temporary one of its own in
    // run().
    one.dataDir = options.dataDir.empty() ? "" : (fs::path(options.dataDir) / fmt::format("seed{}", one.seed)).string();
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::fprintf(stderr, "deckguard autoplay: cannot start the run of seed %llu\n",
                   static_cast<unsigned long long>(one.seed));
      // The children already started are still waited for below; the short count makes the result
      // a failure.
      break;
    }
    if (pid == 0) {
      const int code = AutoplayRunner(std::move(one)).run();
      // _exit skips the stdio flush and the exit handlers and static destructors inherited from
      // the parent, so the output has to be flushed by hand first.
      std::fflush(stdout);
      std::fflush(stderr);
      ::_exit(code);
    }
    children.push_back(pid);
  }
  // Starts from failure when a fork failed, since the seeds that never ran have no exit code to
  // report it.
  int worst = static_cast<int>(children.size()) == count ? kExitOk : kExitFailure;
  for (const pid_t pid : children) {
    int status = 0;
    // A signal can interrupt the wait before the child ends; the same child is then waited for
    // again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit code and counts as a failure.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailure;
    // A usage error outranks a failure, and a failure an unreached end, as for one run.
    const auto rank = [](int c) {
      // Ranks the codes by severity, so the result doesn't depend on their numeric values.
      return c == kExitUsage ? 3 : c == kExitFailure ? 2 : c == kExitUntilNotReached ? 1 : 0;
    };
    if (rank(code) > rank(worst)) worst = code;
  }
  return worst;
}

// Tells the run loop where the shop's guided tour stands. `busy` means its panel is up, and
// `control` is the button of the first step that is visible and can be pressed. A visible step
// without such a button is passed over, so `busy` with no control means a message that waits for
// no press. Without the tour object the default state is returned.
AutoplayRunner::TourState AutoplayRunner::shopTour() {
  TourState state;
  GameObject* managers = platform::Engine::current().scene().find(kShopObject);
  const ShopTour* tour = managers != nullptr ? managers->GetComponent<ShopTour>() : nullptr;
  if (tour == nullptr) return state;
  state.busy = tour->tutorialPanel != nullptr && tour->tutorialPanel->activeInHierarchy();
  for (std::size_t step = 0; step < tour->tutorials.size(); ++step) {
    const GameObject* holder = tour->tutorials[step];
    if (holder == nullptr || !holder->activeInHierarchy()) continue;
    platform::Button* control = holder->GetComponentInChildren<platform::Button>();
    if (control == nullptr || !control->interactable()) continue;
    state.control = control;
    state.atMapStep = step == ShopTour::MapStep;
    break;
  }
  return state;
}

// Lets the chosen policy spend coins in the open shop and writes the purchases into the last
// battle's row. False means that the shop objects aren't there or the policy name is unknown; the
// caller then keeps the visit due and tries again until its patience runs out.
bool AutoplayRunner::shop() {
  GameObject* managers = platform::Engine::current().scene().find(kShopObject);
  Shop* screenShop = managers != nullptr ? managers->GetComponent<Shop>() : nullptr;
  if (screenShop == nullptr || screenShop->catalog == nullptr) return false;
  const std::optional<ShopPolicy> policy = ShopPolicy::named(options_.policy);
  if (!policy) return false;
  const int before = platform::ProgressStore::GetInt(keys::TotalCoins);
  const std::vector<ShopPurchase> made = policy->visit(*screenShop->catalog, screenShop->wallet);
  // With no row yet the purchases still stand, but there is nowhere to note them.
  if (battles_.empty()) return true;
  CampaignRow& last = battles_.back();
  // The cost is the drop in held coins: 500 before and 320 after adds 180. It adds rather than
  // assigns because a battle outside the level range makes a visit due without adding a row, so
  // one row can collect two visits.
  last.spent += before - platform::ProgressStore::GetInt(keys::TotalCoins);
  for (const ShopPurchase& p : made) {
    // Both tables are indexed by the enum values, so their order must follow the enums. A
    // first-category item with id 3 and the second kind reads "weapon3:upgrade".
    static constexpr const char* kCategory[] = {"weapon", "explosive", "defence"};
    static constexpr const char* kKind[] = {"refill", "upgrade", "buy"};
    if (!last.bought.empty()) last.bought += ' ';
    last.bought +=
        fmt::format("{}{}:{}", kCategory[static_cast<int>(p.category)], p.id, kKind[static_cast<int>(p.kind)]);
  }
  return true;
}

// Turns trace events into the state that run() polls between frames. It only stores values and
// never presses or loads anything, because events can arrive in the middle of a frame. Kinds it
// doesn't know are ignored here, though the events file still gets them.
void AutoplayRunner::watch(std::string_view kind, const nlohmann::json& fields) {
  if (kind == "screen") {
    screen_ = fields.value("name", "");
    screenChanged_ = true;
  } else if (kind == "level_start") {
    battleLevel_ = fields.value("level", 0);
    // Game time, the same clock that is read at the battle's end; presses and patience are timed
    // on the real-time clock instead.
    battleStart_ = platform::Time::time;
    shots_ = 0;
    resultSeen_ = false;
  } else if (kind == "hint" && fields.value("shown", false) && fields.value("name", "") != "Pointer") {
    // A hint shown twice is listed twice. "Pointer" is left out of both the list and the pictures.
    hints_.push_back(fields.value("name", ""));
  } else if (kind == "shot") {
    ++shots_;
  } else if (kind == "result") {
    resultSeen_ = true;
    result_ = fields.value("result", "");
    coins_ = fields.value("TotalCoinScore", 0);
  }
}

// Plays the campaign from Boot until the range is won, a level is lost too often, the battle limit
// or time limit is reached, or the device asks to quit. Each pass reads the screen last reported
// by watch(), gives at most a few presses, then steps the engine by a fixed dt. The reports are
// written after the engine and store are gone, and the exit code keeps the first reason for
// failure that applies.
int AutoplayRunner::run() {
  std::error_code ec;
  std::string dataDir = options_.dataDir;
  const bool temporary = dataDir.empty();
  if (temporary) {
    std::string pattern = (fs::temp_directory_path(ec) / "deckguard-autoplay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer; `pattern` holds the real
    // folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "deckguard autoplay: cannot create a temporary data folder\n");
      return kExitFailure;
    }
    dataDir = pattern;
  } else {
    fs::create_directories(dataDir, ec);
    if (ec) {
      std::fprintf(stderr, "deckguard autoplay: cannot create the data folder %s: %s\n", dataDir.c_str(),
                   ec.message().c_str());
      return kExitFailure;
    }
  }

  std::unique_ptr<EventsFile> events;
  if (!options_.eventsFile.empty()) {
    events = std::make_unique<EventsFile>(options_.eventsFile);
    if (!events->isOpen()) {
      std::fprintf(stderr, "deckguard autoplay: cannot write the events file %s\n", options_.eventsFile.c_str());
      return kExitFailure;
    }
  }
  // The sink captures `this` and the local `events` by reference, so it must be removed before
  // run() returns.
  platform::EventTrace::setSink([this, &events](std::string_view kind, const nlohmann::json& fields) {
    watch(kind, fields);
    if (events) events->write(kind, fields);
  });

  int exitCode = kExitOk;
  // Starting one below the range makes the first target the first level: for 5-8 it is 4, and the
  // target is lastWon + 1 = 5.
  int lastWon = options_.firstLevel - 1;  // the highest level of the range won so far
  int attempts = 0;                       // battles of the level under way
  bool gaveUp = false;
  {
    // This block and the inner one set the order of teardown: the engine goes first, then the
    // services and the store file, and only then is the data folder read for the dump or deleted.
    platform::StoreFile storeFile(dataDir);
    // The static stores point into `storeFile`, so they are detached again before it is destroyed.
    platform::ProgressStore::attach(&storeFile.progress());
    platform::SettingsStore::attach(&storeFile.settings());
    // Seeded before the engine exists, so random numbers drawn while the scene is set up follow
    // the seed too.
    platform::Random::seed(options_.seed);
    platform::ScriptedRewardedVideo videos(platform::ScriptedRewardedVideo::Outcome::Skipped);
    platform::RewardedVideo::setCurrent(&videos);
    PlatformServices services({.headless = true, .dataDir = dataDir, .clockAt = options_.clockAt});
    platform::RecordingDevice device;
    platform::Device::setCurrent(&device);
    {
      platform::Engine engine;
      screens::installSystems(engine, {.headless = true});
      screens::registerContent(engine);
      screens::startServices(engine, {});
      HintShots shots(
          options_.hintShots,
          [](std::string_view name) {
            const platform::GameObject* hint =
                platform::Engine::current().scene().find(fmt::format("Tutorial_Canvas/{}", name));
            return hint != nullptr && hint->activeSelf();
          },
          [] { return AutoplayBot::panelUp(); });
      std::string shotsError;
      if (!shots.open(engine, shotsError)) {
        std::fprintf(stderr, "deckguard autoplay: --hint-shots: %s\n", shotsError.c_str());
        // The campaign still plays without its pictures; the exit code carries the failure.
        exitCode = kExitFailure;
      }
      // Count of entries in `hints_` already handed to the picture taker.
      std::size_t hintsShot = 0;
      engine.loadSceneNow("Boot");
      auto* inputSystem = engine.system<platform::InputSystem>();
      AutoplayBot bot;
      // Earliest time of the next press. A value about 1e9 seconds ahead means that a screen load
      // has been requested; the next screen event sets it back to now.
      double nextPress = 0.0;
      double onScreenSince = 0.0;
      int revivesAtStart = 0;
      bool recorded = false;
      bool shopDue = false;  // a battle has ended since the last shop visit
      float shipFull = 0.f;  // the most health the ship had in the battle under way
      std::map<int, int> tries;
      const auto enoughBattles = [&] {
        // A limit of 0 means no limit.
        return options_.maxBattles > 0 && battles_.size() >= static_cast<std::size_t>(options_.maxBattles);
      };
      const auto done = [&] { return lastWon >= options_.lastLevel || gaveUp || enoughBattles(); };

      // The clock is the simulated one that engine.step moves on, so maxTime limits simulated
      // seconds and not the time the process takes.
      while (!done() && platform::Time::realtimeSinceStartup < options_.maxTime && !device.quitRequested()) {
        const double now = platform::Time::realtimeSinceStartup;
        platform::ScriptedInput& input = inputSystem->script();
        if (screenChanged_) {
          // The flag is consumed once per screen event, so the timers restart on entry even when
          // the same screen is loaded again.
          screenChanged_ = false;
          onScreenSince = now;
          nextPress = now;
          if (screen_ == LoadingManager::kGame) {
            bot.reset();
            // The bot's count is remembered as a base, and the row takes the difference, so it
            // holds this battle's revives alone.
            revivesAtStart = bot.revives();
            recorded = false;
            // Otherwise the previous battle's result would be recorded a second time as soon as
            // the new battle opens.
            resultSeen_ = false;
            shipFull = 0.f;
          }
        }
        const int target = lastWon + 1;
        if (screen_ == "Boot") {
          if (now >= nextPress) {
            input.tap(now, kScreenMiddle);
            nextPress = now + kBootTapEvery;
          }
        } else if (screen_ == LoadingManager::kMainMenu) {
          // The timer moves on only when the press was taken; otherwise the button is looked for
          // again on the next frame.
          if (now >= nextPress && pressControl("LevelSelection", input, now)) nextPress = now + kPressEvery;
        } else if (screen_ == LoadingManager::kLevelSelection && now >= nextPress &&
                   pressControl("RateUsLater", input, now)) {
          // The map's rating prompt: later.
          nextPress = now + kPressEvery;
        } else if (screen_ == LoadingManager::kLevelSelection && shopDue) {
          // Between two battles the shop comes first, through the map's shop button.
          if (now >= nextPress && pressControl("GoToShopMenu", input, now)) nextPress = now + kPressEvery;
          // If the shop button hasn't led anywhere after the patience, the shop is loaded
          // directly. The second test makes this happen once: after the load nextPress is now +
          // 1e9, which is above now + 1e8, until the new screen resets it.
          if (now - onScreenSince > kMapPatience && nextPress < now + 1e8) {
            LoadingManager::loadScreen(LoadingManager::kShopMenu);
            nextPress = now + 1e9;
          }
        } else if (screen_ == LoadingManager::kLevelSelection) {
          if (now >= nextPress) {
            // Set before the attempt, so both a press and a failed level selection are retried
            // after half a second.
            nextPress = now + kPressEvery;
            // Two digits with a leading zero: level 7 is "Level07" and level 12 is "Level12".
            const std::string button = fmt::format("Level{:02}", target);
            platform::Button* control = findControl(button);
            if (control == nullptr || !control->interactable()) {
              // A level the map does not open yet is chosen as `sim --level` does.
              if (now - onScreenSince > kMapPatience) {
                std::string error;
                if (screens::selectLevel(target, error)) {
                  LoadingManager::loadScreen(LoadingManager::kGame);
                  nextPress = now + 1e9;
                }
              }
            } else {
              pressControl(button, input, now);
            }
          }
        } else if (screen_ == LoadingManager::kGame) {
          if (const BattleContext* battle = AutoplayBot::battle(); battle != nullptr && battle->ship != nullptr) {
            // The full health is taken as the highest value seen during the battle, so it has to
            // be sampled before the result comes.
            shipFull = std::max(shipFull, battle->ship->health);
          }
          // The result stays up for many frames, and `recorded` keeps it to one row.
          if (resultSeen_ && !recorded) {
            recorded = true;
            shopDue = true;
            const bool won = result_ == "victory";
            // A battle outside the range, such as one the game starts by itself, gets no row and
            // counts neither as a win nor as an attempt, but it still makes a shop visit due.
            const bool inRange = battleLevel_ >= options_.firstLevel && battleLevel_ <= options_.lastLevel;
            if (inRange) {
              CampaignRow b;
              b.level = battleLevel_;
              // Counts the tries of a level over the whole run, loops included, while `attempts`
              // is reset by each win of the target.
              b.attempt = ++tries[battleLevel_];
              b.won = won;
              b.gameSeconds = platform::Time::time - battleStart_;
              const BattleContext* battle = AutoplayBot::battle();
              const Ship* ship = battle != nullptr ? battle->ship : nullptr;
              // A missing ship counts as no health, and health below zero is shown as zero.
              b.shipHealth = ship != nullptr ? std::max(ship->health, 0.f) : 0.f;
              b.shipHealthFull = std::max(shipFull, b.shipHealth);
              b.coins = coins_;
              b.coinsHeld = platform::ProgressStore::GetInt(keys::TotalCoins);
              b.shots = shots_;
              b.revives = bot.revives() - revivesAtStart;
              // The row must be stored before enoughBattles() is asked below, since that counts
              // this battle too. shop() later adds the spending to it.
              battles_.push_back(b);
              // The process's memory at each battle's end, for the soak.
              if (platform::EventTrace::enabled()) {
                const ProcessMemory memory = ProcessMemory::now();
                platform::EventTrace::emit("battle", {{"level", b.level},
                                                      {"won", b.won},
                                                      {"rssKiB", memory.residentKiB},
                                                      {"heapKiB", memory.heapInUseKiB},
                                                      {"heapHeldKiB", memory.heapHeldKiB}});
              }
              // Only a win of the target moves the campaign on. With attemptsPerLevel at 3, the
              // third loss since the last advance ends the run.
              if (won && battleLevel_ == target) {
                lastWon = battleLevel_;
                attempts = 0;
                // Looping, the last level won leads back to the first (the map opens them all now).
                if (options_.loop && lastWon >= options_.lastLevel && !enoughBattles()) {
                  // For 1-10 the win of level 10 sets lastWon to 0, so level 1 is next and done()
                  // stays false. At the battle limit it is left at 10, so the run ends as won.
                  lastWon = options_.firstLevel - 1;
                }
              } else if (!won && ++attempts >= options_.attemptsPerLevel) {
                gaveUp = true;
              }
            }
          }
          if (resultSeen_) {
            // After a victory the result panel offers the shop (and the map only after a
            // failed try); after a defeat the map, whose shop button leads to the shop before
            // the same level again (or the panel's restart where the map is not offered).
            if (now >= nextPress && !done()) {
              // Once the run is done nothing more is pressed; the loop ends after this frame.
              const bool won = result_ == "victory";
              // The second button is tried only when the first couldn't be pressed, so one frame
              // gives one press.
              if (won ? pressControl("GoToLevelMenu", input, now) || pressControl("NextButton", input, now)
                      : pressControl("GoToLevelMenu", input, now) || pressControl("RestartCurrentLevel", input, now)) {
                nextPress = now + kPressEvery;
              }
            }
          } else {
            // The bot plays only until the result arrives; from then on the branch above owns the
            // input.
            bot.beforeFrame(input, now);
          }
        } else if (screen_ == LoadingManager::kShopMenu) {
          // The tour's steps first (a player follows them), then the policy spends once the
          // screen has settled, then the shop's map button (the tour's own copy when its last
          // step points at it); back to the map after a while whatever happens.
          if (now >= nextPress) {
            const TourState tour = shopTour();
            if (tour.control != nullptr && !tour.atMapStep) {
              if (pressButton(*tour.control, input, now)) nextPress = now + kPressEvery;
            } else if (tour.busy && !tour.atMapStep) {
              // A message of the tour: read it.
            } else if (shopDue && now - onScreenSince >= kShopSettle) {
              // A failed visit leaves both the flag and the timer alone, so it is tried again on
              // the next frame.
              if (shop()) shopDue = false;
            } else if (tour.control != nullptr ? pressButton(*tour.control, input, now)
                                               : pressControl("GotoLevelSelection", input, now)) {
              nextPress = now + kPressEvery;
            }
          }
          if (now - onScreenSince > kShopPatience && nextPress < now + 1e8) {
            // The visit is given up here, or the map would send the run straight back to the shop.
            shopDue = false;
            LoadingManager::loadScreen(LoadingManager::kLevelSelection);
            nextPress = now + 1e9;
          }
        } else if (now - onScreenSince > kMapPatience && now >= nextPress) {
          // A screen the bot has no business on: back to the map.
          LoadingManager::loadScreen(LoadingManager::kLevelSelection);
          // Holds off further loads until the map reports itself as the new screen.
          nextPress = now + 1e9;
        }
        services.settleFetches();
        // The presses above are given before the step, so this frame can act on them. The fixed dt
        // is what makes a seed repeatable.
        engine.step(options_.dt);
        // Hints that watch() collected during the step are passed on here, outside the engine's
        // frame, and before afterFrame so that it knows of them at once.
        for (; hintsShot < hints_.size(); ++hintsShot) shots.hintShown(hints_[hintsShot]);
        shots.afterFrame(options_.dt);
      }
      if (shots.failed()) {
        std::fprintf(stderr, "deckguard autoplay: --hint-shots: a picture could not be written\n");
        exitCode = kExitFailure;
      }
      // Called while the stores, device and services are still attached, since quitting code may
      // use them.
      engine.applicationQuit();
    }
    // Both statics point to locals of this block and must be cleared before those go out of scope.
    platform::RewardedVideo::setCurrent(nullptr);
    platform::Device::setCurrent(nullptr);
    // Asked after the quit, so that what the game stored last is covered, and turned into a
    // failure because a later dump would lack the unsaved part.
    if (const std::string unsaved = storeFile.unsavedReason(); !unsaved.empty()) {
      std::fprintf(stderr, "deckguard autoplay: %s\n", unsaved.c_str());
      exitCode = kExitFailure;
    }
    platform::ProgressStore::attach(nullptr);
    platform::SettingsStore::attach(nullptr);
  }
  // Removed before the events file is closed, so no event can reach a closed file.
  platform::EventTrace::setSink(nullptr);
  // Buffered writes may fail as late as the close, so its result is checked.
  if (events && !events->close()) {
    std::fprintf(stderr, "deckguard autoplay: cannot write the events file %s\n", options_.eventsFile.c_str());
    exitCode = kExitFailure;
  }

  // The rows.
  std::string csv = CampaignRow::csvHeader() + "\n";
  // With no battles played the CSV is still written, with its header alone.
  for (const CampaignRow& b : battles_) csv += b.csvRow() + "\n";
  if (options_.csvFile.empty()) {
    std::fputs(csv.c_str(), stdout);
  } else {
    std::ofstream out(options_.csvFile);
    out << csv;
    // A failed open leaves the stream in a failed state, so this one test after the flush covers
    // opening and writing.
    if (!out.flush()) {
      std::fprintf(stderr, "deckguard autoplay: cannot write %s\n", options_.csvFile.c_str());
      exitCode = kExitFailure;
    }
  }
  if (!options_.plotFile.empty()) {
    std::ofstream out(options_.plotFile);
    out << CampaignPlot::svg(battles_,
                             fmt::format("Autoplay campaign: policy {}, seed {}", options_.policy, options_.seed));
    if (!out.flush()) {
      std::fprintf(stderr, "deckguard autoplay: cannot write %s\n", options_.plotFile.c_str());
      exitCode = kExitFailure;
    }
  }
  if (!options_.dumpStore.empty()) {
    std::string error;
    // Reads the data folder back from disk, so it must come after the store file is closed and
    // before a temporary folder is removed.
    if (!dumpDurableStore(dataDir, options_.dumpStore, error)) {
      std::fprintf(stderr, "deckguard autoplay: --dump-store: %s\n", error.c_str());
      exitCode = kExitFailure;
    }
  }
  // A folder named by the caller is kept, with the progress in it.
  if (temporary) fs::remove_all(dataDir, ec);
  // The hints met, for whoever follows the run (the rows went to the CSV).
  std::fprintf(stderr, "deckguard autoplay: hints met: %s\n", fmt::format("{}", fmt::join(hints_, ", ")).c_str());

  if (gaveUp) {
    std::fprintf(stderr, "deckguard autoplay: level %d was lost %d times; the run stops\n", lastWon + 1,
                 options_.attemptsPerLevel);
    // An earlier error keeps its own code.
    return exitCode == kExitOk ? kExitFailure : exitCode;
  }
  // Reaching the battle limit counts as a finished run even when the range isn't won: with levels
  // 1-10 and a limit of 5, stopping at level 4 still returns kExitOk.
  const bool battlesPlayed =
      options_.maxBattles > 0 && battles_.size() >= static_cast<std::size_t>(options_.maxBattles);
  if (lastWon < options_.lastLevel && exitCode == kExitOk && !battlesPlayed) {
    std::fprintf(stderr, "deckguard autoplay: level %d was not won within %g s of simulated time\n", lastWon + 1,
                 options_.maxTime);
    // A code of its own, so a caller can tell a run that ended too early from one that failed;
    // runAutoplayJobs ranks it below a failure.
    return kExitUntilNotReached;
  }
  return exitCode;
}

}  // namespace deckguard::app
