// SPDX-License-Identifier: MIT
// content/layouts/controls.json, the names scripts are checked against, is exactly what the
// screens build: every registered screen (and the stand-in for a missing one) is built, for a
// new player and for a returning one, and the handler and object names of all its buttons,
// shown or hidden, are gathered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "screens/ControlNames.h"
#include "screens/Screens.h"

namespace deckguard::screens {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kComment =
    "The names a sim script's {\"click\": NAME} can press: the handler names the game's controls are bound to, and "
    "the controls' own names (for controls that share a handler). Written by the control-name test of tests/screens "
    "from what the screens build (DECKGUARD_UPDATE_CONTROLS=1); scripts that name anything else fail at load.";

// Adds what every screen of the game builds, with level 1 chosen, to `handlers` and `controls`:
// with a new player's progress when `returning` is false (the first-play flow builds its own
// controls), else with a returning player's.
void gatherNames(bool returning, ControlNames::Names& handlers, ControlNames::Names& controls) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  if (returning) {
    platform::ProgressStore::SetInt("TuT", 1);
    platform::ProgressStore::SetString("NewUser", "No");
  }
  {
    platform::Engine engine;
    screens::installSystems(engine, {.headless = true});
    screens::registerContent(engine);
    std::string error;
    EXPECT_TRUE(screens::selectLevel(1, error)) << error;
    std::vector<std::string> screens = engine.screenNames();
    EXPECT_GE(screens.size(), 3u);
    screens.emplace_back("NoSuchScreen");  // the stand-in for a screen this build lacks
    for (const std::string& screen : screens) {
      engine.loadSceneNow(screen);
      engine.step(kFrame);
      for (const platform::GameObject* root : engine.scene().roots()) {
        std::vector<platform::Button*> buttons;
        root->GetComponentsInChildren(buttons, /*includeInactive=*/true);
        for (const platform::Button* b : buttons) {
          if (!b->handlerName.empty()) handlers.insert(b->handlerName);
          controls.insert(b->gameObject().name());
        }
      }
    }
  }
  platform::ProgressStore::attach(nullptr);
}

ControlNames builtNames() {
  ControlNames::Names handlers;
  ControlNames::Names controls;
  gatherNames(/*returning=*/false, handlers, controls);
  gatherNames(/*returning=*/true, handlers, controls);
  return {std::move(handlers), std::move(controls)};
}

// The names of `a` that `b` lacks, one a line.
std::string missingFrom(const ControlNames::Names& a, const ControlNames::Names& b) {
  std::string out;
  for (const std::string& name : a) {
    if (!b.contains(name)) out += "  " + name + "\n";
  }
  return out;
}

TEST(ControlNames, TheShippedListIsWhatTheScreensBuild) {
  const ControlNames built = builtNames();
  ASSERT_TRUE(built.handlers().contains("ReviveOK"));
  ASSERT_TRUE(built.handlers().contains("Weapon8"));
  const auto file = ControlNames::shippedFile();
  if (std::getenv("DECKGUARD_UPDATE_CONTROLS") != nullptr) {
    std::ofstream(file) << built.toJson(kComment).dump(1) << "\n";
  }
  std::string error;
  const auto shipped = ControlNames::load(file, error);
  ASSERT_TRUE(shipped) << error;
  const std::string fix =
      "\nrun test_screens --gtest_filter=ControlNames.* with DECKGUARD_UPDATE_CONTROLS=1 to rewrite " + file.string() +
      " from the screens (scripts that click a name that went away need a change)";
  EXPECT_EQ(missingFrom(built.handlers(), shipped->handlers()), "") << "handlers the file lacks" << fix;
  EXPECT_EQ(missingFrom(shipped->handlers(), built.handlers()), "") << "handlers no screen binds" << fix;
  EXPECT_EQ(missingFrom(built.controls(), shipped->controls()), "") << "controls the file lacks" << fix;
  EXPECT_EQ(missingFrom(shipped->controls(), built.controls()), "") << "controls no screen builds" << fix;
}

TEST(ControlNames, ABrokenListIsAnErrorNamingTheFileAndField) {
  const auto file = std::filesystem::temp_directory_path() / ("deckguard-controls-" + std::to_string(::getpid()));
  const struct {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"[]", "must be an object"},
      {R"({"handlers": ["A"]})", "\"controls\" must be a list"},
      {R"({"handlers": ["A", 3], "controls": []})", "\"handlers\"[1] must be a non-empty text"},
      {R"({"handlers": [], "controls": [""]})", "\"controls\"[0]"},
      {"{", "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(ControlNames::load(file, error)) << c.text;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
  }
  std::filesystem::remove(file);
  const ControlNames names({"ReviveOK"}, {"Weapons_Entry3"});
  EXPECT_TRUE(names.clickable("ReviveOK"));
  EXPECT_TRUE(names.clickable("Weapons_Entry3"));
  EXPECT_FALSE(names.clickable("reviveok"));
}

}  // namespace
}  // namespace deckguard::screens
