// SPDX-License-Identifier: MIT
#include "screens/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "foundation/ContentRoot.h"
#include "foundation/StorePage.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSettingsLoader.h"
#include "screens/BootScreen.h"
#include "screens/ControlNames.h"
#include "screens/GalleryScreen.h"
#include "screens/RewardsPreviewScreen.h"
#include "screens/RigBuilder.h"
#include "screens/Screens.h"
#include "screens/ShopMenuScreen.h"

namespace deckguard::screens {

namespace fs = std::filesystem;

namespace {

// The files of `folder` with `extension`, in name order (none when it cannot be listed).
std::vector<fs::path> filesIn(const fs::path& folder, std::string_view extension, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  const auto take = [&](const fs::directory_entry& e) {
    if (e.is_regular_file(ec) && e.path().extension() == extension) out.push_back(e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) take(e);
  } else {
    for (const auto& e : fs::directory_iterator(folder, ec)) take(e);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Frames each screen runs: its objects wake, start and take their first steps.
constexpr int kFrames = 10;

}  // namespace

std::vector<std::string> ContentCheck::run(platform::Engine& engine, const Enough& enough) {
  std::vector<std::string> problems;
  const int sink = platform::Log::addSink([&problems](platform::LogLevel level, std::string_view line) {
    if (level >= platform::LogLevel::Error) problems.emplace_back(line);
  });
  const auto done = [&] {
    if (!enough || !enough(problems)) return false;
    platform::Log::removeSink(sink);
    return true;
  };
  const fs::path root = contentRoot();

  installSystems(engine, {.headless = true});
  // Stopped early only once `enough` is satisfied, which the full check's never is.
  bool stopped = false;
  registerContent(engine, [&] {
    stopped = done();
    return stopped;
  });
  if (stopped) return problems;
  startServices(engine, {});
  if (done()) return problems;

  for (const fs::path& file : filesIn(root / "animations", ".json", false)) {
    const auto result = platform::AnimatorController::load(file);
    problems.insert(problems.end(), result.errors.begin(), result.errors.end());
  }
  for (const fs::path& file : filesIn(root / "particles", ".json", false)) {
    (void)platform::ParticleSettingsLoader::loadFile(file);  // logs its problems
  }
  for (const fs::path& rig : filesIn(root / "art", ".json", true)) {
    if (rig.filename() != "rig.json") continue;
    (void)RigBuilder::has(fs::relative(rig.parent_path(), root / "art").generic_string());
  }
  // Read only when a script is loaded: the names its clicks may use.
  if (std::string namesError; !ControlNames::load(ControlNames::shippedFile(), namesError)) {
    problems.push_back(namesError);
  }
  // Read only when a rate-us button is pressed, which no screen's first frames do.
  if (std::string storeError; !StorePage::address(root / "settings" / "store_page.json", storeError)) {
    problems.push_back(storeError);
  }
  if (done()) return problems;

  // Every screen once, for a moment: what their builders and first frames read.
  std::string error;
  const bool battle = selectLevel(1, error);
  if (!battle) problems.push_back(error);
  for (const char* screen : {BootScreen::kName, "Game", ShopMenuScreen::kName, GalleryScreen::kName,
                             RewardsPreviewScreen::kName, "MainMenu", "LevelSelection"}) {
    if (!engine.hasScreen(screen) || (std::string_view(screen) == "Game" && !battle)) continue;
    engine.loadSceneNow(screen);
    for (int frame = 0; frame < kFrames; ++frame) engine.step(1.0 / 30.0);
    if (done()) return problems;
  }

  platform::Log::removeSink(sink);
  return problems;
}

}  // namespace deckguard::screens
