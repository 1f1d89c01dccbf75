// SPDX-License-Identifier: MIT
// The level map as the game builds it: which levels are open and which glows, where the map
// scrolls, the counters, the rate-us prompt, the hint toward the second level, the back key
// and the wheel button's way to the menu's wheel panel.
#include <gtest/gtest.h>

#include <string>

#include "battle/LevelMap.h"
#include "foundation/LoadingManager.h"
#include "foundation/MainMenu.h"
#include "foundation/Services.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRect.h"
#include "screens/LevelMapScreen.h"
#include "screens/Screens.h"

using deckguard::LevelMap;
using platform::Button;
using platform::ProgressStore;

namespace {

// Length of one frame in the runs below; the short waits are written as multiples of it.
constexpr double kFrame = 1.0 / 60.0;

// Runs the real screens on a headless engine with a store and a recording device of its own. A
// test first writes the progress it needs, then calls open, because the map reads the store while
// it is being built.
struct Map {
  Map() {
    ProgressStore::attach(&store);
    platform::Device::setCurrent(&device);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
  }
  // Both pointers are static and refer to members, so they are cleared before the members are
  // destroyed.
  ~Map() {
    ProgressStore::attach(nullptr);
    platform::Device::setCurrent(nullptr);
  }
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  LevelMap& open() {
    engine.loadSceneNow("LevelSelection");
    // A few frames let the new scene start up before a test looks at it.
    step(3 * kFrame);
    // The reference belongs to the scene just loaded. After another load it must be fetched again,
    // as the hint test does.
    return *engine.scene().find("LevelSelection_Canvas")->GetComponent<LevelMap>();
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  void back() {
    // The key press is stamped with real time, since the back key has to work whatever the game
    // clock does. The two frames that follow let the input be read and acted on.
    engine.system<platform::InputSystem>()->script().back(platform::Time::realtimeSinceStartup);
    step(2 * kFrame);
  }

  // The store and the device come before the engine, so they are still there while the engine and
  // its scene are destroyed.
  platform::KeyValueStore store;
  platform::RecordingDevice device;
  platform::Engine engine;
};

// A level counts as open only if the button can be pressed and its "Open" picture is switched on.
// Checking both catches a button whose look and behaviour disagree.
bool open(const Button* b) {
  const platform::GameObject* look = b->gameObject().find("Open");
  return b->interactable() && look != nullptr && look->activeSelf();
}
bool glows(const Button* b) { return b->gameObject().GetComponent<platform::Animator>()->enabled(); }
// Looks at the whole chain of parents, so a panel under a hidden parent counts as not shown; a
// null pointer does too.
bool shown(const platform::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

}  // namespace

TEST(LevelMap, EveryLevelUpToOnePastTheHighestWonIsOpenAndTheNextOneGlows) {
  struct Case {
    int won;
    int open;     // levels open
    int glowing;  // the level that glows, 0 for none
  };
  // With 7 levels won, 8 are open and level 8 glows. At 80 there is no next level, so nothing
  // glows. The values 250 and -3 stand outside the range: the first behaves like 80 and the second
  // like 0.
  for (const Case c : {Case{0, 1, 1}, Case{1, 2, 2}, Case{7, 8, 8}, Case{79, 80, 80}, Case{80, 80, 0}, Case{250, 80, 0},
                       Case{-3, 1, 1}}) {
    Map m;
    ProgressStore::SetInt("Stage1ClearLevel", c.won);
    const LevelMap& map = m.open();
    ASSERT_EQ(map.allLevels.size(), 80u);
    int opened = 0;
    int glowing = 0;
    for (std::size_t i = 0; i < map.allLevels.size(); ++i) {
      if (open(map.allLevels[i])) ++opened;
      if (glows(map.allLevels[i])) {
        // glowing still holds 0 until the first glowing level is found, so a second one fails
        // here.
        EXPECT_EQ(glowing, 0) << "one level glows";
        glowing = static_cast<int>(i) + 1;
      }
      // The index starts at 0, so with 8 open levels the indexes 0 to 7 must be open and the rest
      // locked.
      EXPECT_EQ(open(map.allLevels[i]), static_cast<int>(i) < c.open) << "won " << c.won << ", level " << i + 1;
    }
    EXPECT_EQ(opened, c.open) << c.won;
    EXPECT_EQ(glowing, c.glowing) << c.won;
  }
}

TEST(LevelMap, TheScrollTableGivesTheScrollForTheLevelsWon) {
  struct Case {
    int won;
    float value;  // -1: the layout's own value stays
  };
  Map m;
  const LevelMap& map = m.open();
  // The cases sit on the edges of the table's ranges: 8 has no entry, 9 and 14 share one value, 15
  // begins the next, and 81 lies past the end.
  for (const Case c : {Case{0, -1.f}, Case{8, -1.f}, Case{9, 0.07799f}, Case{14, 0.07799f}, Case{15, 0.153f},
                       Case{20, 0.23f}, Case{21, 0.3f}, Case{49, 0.581f}, Case{50, 0.657f}, Case{63, 0.787f},
                       Case{75, 0.952f}, Case{76, 0.993f}, Case{80, 0.993f}, Case{81, -1.f}}) {
    // scrollFor is static and works only on the table and the number passed in, so one map serves
    // all cases and the store plays no part.
    const auto value = LevelMap::scrollFor(map.scrollTable, c.won);
    if (c.value < 0.f) {
      EXPECT_FALSE(value) << c.won;
    } else {
      ASSERT_TRUE(value) << c.won;
      EXPECT_FLOAT_EQ(*value, c.value) << c.won;
    }
  }
}

TEST(LevelMap, AfterItsScrollTheMapShowsTheLastLevelWonAndTheNextOneWhole) {
  // One engine for the 81 cases, the map screen built anew for each: the content is registered
  // once instead of 81 times.
  Map m;
  for (int won = 0; won <= 80; ++won) {
    // Written before the map is opened, because the scroll is chosen from the value found at that
    // time.
    ProgressStore::SetInt("Stage1ClearLevel", won);
    const LevelMap& map = m.open();
    // Gives the map time to finish its scroll before the positions are read.
    m.step(0.2);
    // Where the table has no entry, the expected scroll is 0, the value the layout starts with.
    const float expected = LevelMap::scrollFor(map.scrollTable, won).value_or(0.f);
    EXPECT_NEAR(map.levelMap->value(), expected, 1e-4f) << won;
    // With 5 won, levels 5 and 6 are checked. The limits keep both ends valid: 0 won gives level 1
    // twice, and 80 won gives level 80 twice.
    for (const int level : {std::max(won, 1), std::min(won + 1, 80)}) {
      const platform::Rect r = map.allLevels[static_cast<std::size_t>(level - 1)]
                                   ->gameObject()
                                   .GetComponent<platform::UIRect>()
                                   ->worldRect();
      // The button's edges must lie between 0 and 1920 across, so a button cut off at either side
      // of the screen fails.
      EXPECT_GE(r.min.x, 0.f) << "won " << won << ": level " << level;
      EXPECT_LE(r.max.x, 1920.f) << "won " << won << ": level " << level;
    }
  }
}

TEST(LevelMap, TheCountersShowTheWalletAndAFirstVisitGetsFivePotions) {
  Map m;
  ProgressStore::SetInt("TotalCoins", 1234);
  ProgressStore::SetInt("TotalBoost", 3);
  const LevelMap& map = m.open();
  EXPECT_EQ(map.coinTxt->text(), "1234");
  // The test sets no potions, so the 5 is the gift of the first visit. The label shows it at once,
  // and the store keeps it together with the mark that the player is no longer new.
  EXPECT_EQ(map.potionTxt->text(), "5");
  EXPECT_EQ(map.boostTxt->text(), "3");
  EXPECT_EQ(ProgressStore::GetInt("TotalPotions"), 5);
  EXPECT_EQ(ProgressStore::GetString("NewUser"), std::optional<std::string>("No"));
  EXPECT_EQ(m.store.dirtyCount(), 0u) << "the visit is flushed";
}

TEST(LevelMap, TheRateUsPromptComesOnEveryThirdReturn) {
  struct Case {
    int rateUs;  // -1: rated; absent reads 1
    bool prompt;
  };
  // The prompt comes at 3, 6 and 9. Zero is divisible by three as well but must not bring it up,
  // and neither must the -1 of a player who has already rated.
  for (const Case c : {Case{3, true}, Case{6, true}, Case{9, true}, Case{2, false}, Case{4, false}, Case{5, false},
                       Case{-1, false}, Case{1, false}, Case{0, false}}) {
    Map m;
    ProgressStore::SetInt("RateUs", c.rateUs);
    const LevelMap& map = m.open();
    EXPECT_EQ(shown(map.rateUsPanel), c.prompt) << c.rateUs;
  }
}

TEST(LevelMap, LaterStartsTheCountAgainAndRatingEndsItAtTheStorePage) {
  Map m;
  ProgressStore::SetInt("RateUs", 6);
  const LevelMap& map = m.open();
  Button::findByHandler("RateUsLater")->click();
  EXPECT_FALSE(shown(map.rateUsPanel));
  EXPECT_EQ(ProgressStore::GetInt("RateUs"), 1);
  m.engine.loadSceneNow("LevelSelection");
  // Set after the load but before any frame runs, so the new map finds 3 in its first frames and
  // brings the prompt up again.
  ProgressStore::SetInt("RateUs", 3);
  m.step(3 * kFrame);
  Button::findByHandler("RateUsNow")->click();
  EXPECT_EQ(ProgressStore::GetInt("RateUs"), -1);
  // Stops if the number of pages is wrong, because the next line reads the first one.
  ASSERT_EQ(m.device.openedUrls().size(), 1u);
  EXPECT_NE(m.device.openedUrls()[0].find("?id="), std::string::npos);
}

TEST(LevelMap, TheSecondLevelsHintShowsOnceWithItsPointerASecondLater) {
  struct Case {
    int won;
    const char* tut2nd;  // "" for absent
    bool hint;
  };
  for (const Case c : {Case{1, "", true}, Case{1, "Done", false}, Case{0, "", false}, Case{2, "", false}}) {
    Map m;
    ProgressStore::SetInt("Stage1ClearLevel", c.won);
    if (*c.tut2nd != '\0') ProgressStore::SetString("Tut_2nd", c.tut2nd);
    const LevelMap& map = m.open();
    ASSERT_NE(map.tutorialWindow, nullptr);
    EXPECT_EQ(shown(map.tutorialWindow), c.hint) << c.won << " " << c.tut2nd;
    if (!c.hint) continue;
    const platform::GameObject& pointer = *map.tutorialPointer;
    EXPECT_EQ(ProgressStore::GetString("Tut_Second"), std::optional<std::string>("Open"));
    EXPECT_FALSE(pointer.activeSelf());
    // Just over the one-second delay, so the pointer has appeared by now.
    m.step(1.1);
    EXPECT_TRUE(pointer.activeSelf());
    EXPECT_EQ(ProgressStore::GetString("Tut_2nd"), std::optional<std::string>("Done"));
    // The next visit shows no hint.
    m.engine.loadSceneNow("LevelSelection");
    m.step(3 * kFrame);
    // The earlier map went away with its scene, so the component is looked up again.
    const LevelMap& again = *m.engine.scene().find("LevelSelection_Canvas")->GetComponent<LevelMap>();
    EXPECT_FALSE(shown(again.tutorialWindow));
  }
}

TEST(LevelMap, ALevelButtonChoosesItsLevelAndTheBattleLoads) {
  Map m;
  // With 4 levels won, levels 1 to 5 are open, so the button of level 3 can be clicked.
  ProgressStore::SetInt("Stage1ClearLevel", 4);
  m.open();
  Button* level = Button::findByName(deckguard::screens::LevelMapScreen::buttonName(3));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->handlerName, "SelectLevel");
  level->click();
  const deckguard::CurrentLevel& chosen = deckguard::Services::get().level;
  EXPECT_EQ(chosen.levelNumber, 3);
  EXPECT_EQ(chosen.arenaNumber, 1);
  EXPECT_FALSE(chosen.waves.empty());
  // The choice is made during the click, but the battle loads only after a transition, which this
  // step covers.
  m.step(1.5);
  EXPECT_EQ(m.engine.activeSceneName(), "Game");
  EXPECT_EQ(Button::findByName(deckguard::screens::LevelMapScreen::buttonName(6)), nullptr) << "level 6 is locked";
}

TEST(LevelMap, TheBackKeyClosesAPanelAndOtherwiseLeadsToTheMenu) {
  Map m;
  ProgressStore::SetInt("RateUs", 3);
  const LevelMap& map = m.open();
  ASSERT_TRUE(shown(map.rateUsPanel));
  m.back();
  EXPECT_FALSE(shown(map.rateUsPanel));
  EXPECT_EQ(ProgressStore::GetInt("RateUs"), 1) << "the back key says later";
  // No panel is open any more, so the same key now starts the way to the menu, and the step below
  // waits for the scene change.
  m.back();
  m.step(1.5);
  EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
}

TEST(LevelMap, TheWheelButtonOpensTheMenuOnTheWheelPanel) {
  Map m;
  m.open();
  Button::findByHandler("SpinnerButton")->click();
  m.step(1.5);
  ASSERT_EQ(m.engine.activeSceneName(), "MainMenu");
  // Gives the menu two more frames after its scene has become active to open the wheel panel.
  m.step(2 * kFrame);
  const auto& menu = *m.engine.scene().find("MainMenu_Canvas")->GetComponent<deckguard::MainMenu>();
  EXPECT_TRUE(shown(menu.spinWheel));
  EXPECT_FALSE(shown(menu.mainCanvas));
}

TEST(LevelMap, TheWheelButtonAnimatesOnlineWithoutCooldownOnceTheSecondLevelWasChosen) {
  struct Case {
    bool online;
    const char* wheelTimer;
    const char* tutSecond;
    bool animates;
  };
  // The first case meets all three conditions, and each of the others breaks exactly one, so a
  // failure points to the condition that was ignored.
  for (const Case c : {Case{true, "OFF", "Close", true}, Case{false, "OFF", "Close", false},
                       Case{true, "ON", "Close", false}, Case{true, "OFF", "Open", false}}) {
    Map m;
    ProgressStore::SetString("WheelTimer", c.wheelTimer);
    ProgressStore::SetString("Tut_Second", c.tutSecond);
    ProgressStore::SetInt("Stage1ClearLevel", 5);
    LevelMap& map = m.open();
    // Replaces the connection check after the map has opened. The frames that follow let the map
    // ask again, so the result doesn't depend on the network of the machine.
    map.netConnect = [online = c.online] { return online; };
    m.step(0.2);
    EXPECT_EQ(map.spinnerAnim->enabled(), c.animates) << c.online << c.wheelTimer << c.tutSecond;
  }
}
