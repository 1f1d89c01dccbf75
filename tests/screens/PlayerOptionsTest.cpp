// SPDX-License-Identifier: MIT
// The player's options on the screens the game builds: the switches of the settings panels,
// the pause on a lost focus, the speed button, the HUD mirrored and sized, the shape badges
// and the odds of the gift boxes and the wheel. Each option off leaves the screen as built.
#include <fmt/format.h>

#include <gtest/gtest.h>

#include "context/BattleContext.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "panels/SpeedButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "presentation/HudArrangement.h"
#include "screens/GiftTemplates.h"
#include "screens/Screens.h"

using platform::Button;
using platform::GameObject;
using platform::ProgressStore;

namespace {

// Sets options in a settings store, builds the menu or a battle on top of them and compares what
// the player sees with the option on and off. Game owns both stores and the engine; its helpers
// open a screen, click buttons by handler name and wait on the real clock. Options reach the
// screens through SettingsStore, so they are written before a screen loads, or changed by clicking
// the panels' own switches. The last tests call HudArrangement::scaled directly and need no
// engine. Stores and clock factors are static, and ~Game puts them back for the next test.
constexpr double kFrame = 1.0 / 60.0;

// The game's engine and content for a returning player, with `settings` as the settings store.
struct Game {
  // Both stores are attached and filled before the systems and the content are set up, so what is
  // built later finds the options and the returning player's marks. An empty list leaves each
  // option unset, which is how the tests get the default behaviour.
  explicit Game(std::initializer_list<std::pair<const char*, int>> options) {
    ProgressStore::attach(&store);
    platform::SettingsStore::attach(&settings);
    for (const auto& [key, value] : options) settings.SetInt(key, value);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    for (int kind = 0; kind < 20; ++kind) ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
    ProgressStore::SetInt("DynamiteTutorial", 1);
    ProgressStore::SetInt("BoostTutorial", 2);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
  }
  // The clock factors are static as well. A focus test can end with timeScale at 0 and the speed
  // test runs at 2, and without this reset the next battle would start paused or too fast.
  ~Game() {
    ProgressStore::attach(nullptr);
    platform::SettingsStore::attach(nullptr);
    platform::Time::timeScale = 1.f;
    platform::Time::fastForward = 1.f;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Level 3's battle, its objectives closed.
  void battle() {
    std::string error;
    ASSERT_TRUE(deckguard::screens::selectLevel(3, error)) << error;
    engine.loadSceneNow("Game");
    // Waits for the opening panel to go and the clock to run; on a stopped clock nothing would
    // spawn or move for the caller. Gives up after ten real seconds.
    ASSERT_TRUE(runUntil([this] { return !context().anyPanel && platform::Time::timeScale > 0.f; }, 10.0));
  }
  void menu() {
    engine.loadSceneNow("MainMenu");
    engine.run(2 * kFrame, kFrame);
  }
  // Steps until done() holds or the time is up. It measures real time because game time stands
  // still while timeScale is 0. The condition is tested before each step, so one that already
  // holds costs no frame, and once more at the end, so success on the last frame still counts.
  template <class F>
  bool runUntil(F done, double realSeconds) {
    const double end = platform::Time::realtimeSinceStartup + realSeconds;
    while (!done() && platform::Time::realtimeSinceStartup < end) engine.step(kFrame);
    return done();
  }
  // Returns false when no button has this handler, which callers turn into a failure with
  // ASSERT_TRUE. The two frames after the click let panels open and buttons change before the
  // caller looks.
  bool click(const std::string& handler) {
    Button* b = Button::findByHandler(handler);
    if (b == nullptr) return false;
    b->click();
    engine.run(2 * kFrame, kFrame);
    return true;
  }
  deckguard::BattleContext& context() { return deckguard::BattleContext::of(engine.scene()); }
  // Also false when the scene has no battle panels or no pause panel.
  bool paused() {
    const deckguard::BattlePanels* panels = deckguard::BattleContext::of(engine.scene()).panels;
    return panels != nullptr && panels->pausePanel != nullptr && panels->pausePanel->activeSelf();
  }
  // The path is relative to HUD_Canvas and must name an element with a UIRect, as the result is a
  // reference to it.
  platform::UIRect& hudRect(const char* path) {
    GameObject* o = engine.scene().find(fmt::format("HUD_Canvas/{}", path));
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<platform::UIRect>();
  }

  // Both stores come before the engine and so are destroyed after it.
  platform::KeyValueStore store, settings;
  platform::Engine engine;
};

}  // namespace

TEST(PlayerOptionsPanel, EachSwitchTurnsItsOptionAndTheScaleButtonStepsTheHudSize) {
  Game game({});
  game.menu();
  ASSERT_TRUE(game.click("SettingButton"));
  ASSERT_TRUE(game.click("TurnAutoFireOn"));
  // The fallback -1 tells an option that was never stored from one stored as 0.
  EXPECT_EQ(game.settings.GetInt("AutoFire", -1), 1);
  // Nothing waits to be written: the switch has saved its change by the time the click returns.
  EXPECT_EQ(game.settings.dirtyCount(), 0u);
  EXPECT_EQ(Button::findByHandler("TurnAutoFireOn"), nullptr) << "the pair shows the option as it now is";
  ASSERT_TRUE(game.click("TurnPauseOnFocusLossOff"));
  EXPECT_EQ(game.settings.GetInt("PauseOnFocusLoss", -1), 0);
  ASSERT_TRUE(game.click("NextUiScale"));
  // One press from the unset size gives 115, and the label shows the same number as a percentage.
  EXPECT_EQ(game.settings.GetInt("UiScale"), 115);
  const GameObject* scale = game.engine.scene().find("MainMenu_Canvas/SettingPanel/Frame/UiScale");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->GetComponentInChildren<platform::Label>()->text(), "115%");
}

// One row of the focus tests. The row without a stored value expects the same as the row with 1,
// so the option counts as on until the player turns it off.
struct FocusCase {
  const char* name;
  int pauseOnFocusLoss;  // -1: never stored
  bool pauses;
};

class FocusLoss : public testing::TestWithParam<FocusCase> {};

TEST_P(FocusLoss, PausesTheBattleAsThePauseButtonDoesOnlyWhileTheOptionIsOn) {
  const FocusCase& c = GetParam();
  Game game({});
  // Stored before the battle loads; for -1 nothing is written, so the default is what gets tested.
  if (c.pauseOnFocusLoss >= 0) game.settings.SetInt("PauseOnFocusLoss", c.pauseOnFocusLoss);
  game.battle();
  game.engine.applicationFocus(false);
  game.engine.step(kFrame);
  EXPECT_EQ(game.paused(), c.pauses);
  // Pausing shows in three places that have to agree: the panel, the clock at 0 and the context's
  // anyPanel.
  EXPECT_EQ(platform::Time::timeScale, c.pauses ? 0.f : 1.f);
  EXPECT_EQ(game.context().anyPanel, c.pauses);
  game.engine.applicationFocus(true);
  game.engine.step(kFrame);
  EXPECT_EQ(game.paused(), c.pauses) << "coming back resumes nothing: the player presses resume";
}

INSTANTIATE_TEST_SUITE_P(PlayerOptions, FocusLoss,
                         testing::Values(FocusCase{"ByDefault", -1, true}, FocusCase{"On", 1, true},
                                         FocusCase{"Off", 0, false}),
                         [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

// Opens the settings from the pause panel, then takes the focus away. The pause panel, which a
// lost focus brings up in a running battle, must not come back over the settings.
TEST(FocusLoss, WithAPanelUpChangesNothing) {
  Game game({});
  game.battle();
  ASSERT_TRUE(game.click("PauseGame"));
  ASSERT_TRUE(game.click("SoundSetting"));
  game.engine.applicationFocus(false);
  game.engine.step(kFrame);
  EXPECT_FALSE(game.paused()) << "the settings stay in front";
  EXPECT_TRUE(game.context().panels->settingPanel->activeSelf());
}

TEST(SpeedButton, IsThereOnlyWithItsOptionAndRunsTheGameClockTwiceAsFast) {
  {
    // The block ends this game before the next one begins. Otherwise its destructor would run
    // after the second constructor and detach the second game's stores.
    Game game({});
    game.battle();
    EXPECT_EQ(Button::findByHandler("ToggleBattleSpeed"), nullptr);
  }
  Game game({{"SpeedButton", 1}});
  game.battle();
  const Button* speed = Button::findByHandler("ToggleBattleSpeed");
  ASSERT_NE(speed, nullptr);
  const auto* toggle = speed->gameObject().GetComponent<deckguard::SpeedButton>();
  ASSERT_TRUE(toggle != nullptr && toggle->icon != nullptr) << "the builder hands the button its icon";
  ASSERT_TRUE(game.click("ToggleBattleSpeed"));
  EXPECT_FLOAT_EQ(platform::Time::fastForward, 2.f);
  EXPECT_EQ(toggle->icon->sprite, platform::SpriteLibrary::find(deckguard::SpeedButton::kFastIcon))
      << "two arrows at 2x";
  const double gameStart = platform::Time::time;
  game.engine.run(1.0, kFrame);
  // One real second is 60 frames and must add two seconds of game time. The tolerance of 0.05 is
  // one and a half frames at double speed.
  EXPECT_NEAR(platform::Time::time - gameStart, 2.0, 0.05);
  ASSERT_TRUE(game.click("ToggleBattleSpeed"));
  EXPECT_FLOAT_EQ(platform::Time::fastForward, 1.f);
  // Back to double speed on purpose, so that the 1 found in the menu comes from leaving the battle
  // and not from the last click.
  ASSERT_TRUE(game.click("ToggleBattleSpeed"));
  game.menu();
  EXPECT_FLOAT_EQ(platform::Time::fastForward, 1.f) << "the next screen runs at its own speed";
}

TEST(HudArrangement, LeftHandedMirrorsTheHudAndTheScaleGrowsItFromItsCorners) {
  platform::Vec2 anchor, at;
  {
    Game plain({});
    plain.battle();
    const platform::UIRect& asBuilt = plain.hudRect("PauseButton");
    // Copied out as values, because the element itself goes with this first game at the end of the
    // block.
    anchor = asBuilt.anchorMin;
    at = asBuilt.anchoredPosition();
    ASSERT_EQ(anchor.x, 1.f);
    EXPECT_FLOAT_EQ(asBuilt.transform().localScale().x, 1.f);
  }

  Game game({{"LeftHandedHud", 1}, {"UiScale", 130}});
  game.battle();
  const platform::UIRect& pause = game.hudRect("PauseButton");
  EXPECT_FLOAT_EQ(pause.anchorMin.x, 1.f - anchor.x);
  EXPECT_FLOAT_EQ(pause.anchorMin.y, anchor.y);
  // Mirroring swaps the sign and the scale multiplies: an offset of -100 from the right edge would
  // become 130 from the left. The height is scaled but keeps its sign.
  EXPECT_NEAR(pause.anchoredPosition().x, -at.x * 1.3f, 1e-3);
  EXPECT_NEAR(pause.anchoredPosition().y, at.y * 1.3f, 1e-3);
  EXPECT_FLOAT_EQ(pause.transform().localScale().x, 1.3f);
  // The pause button is still where a finger finds it: on screen, in its left half now
  // (design units from the bottom-left corner).
  const platform::Rect r = pause.worldRect();
  EXPECT_GT(r.min.x, 0.f);
  // 960 is half of the 1920 design units across.
  EXPECT_LT(r.max.x, 960.f);
  EXPECT_LT(r.max.y, 1080.f);

  // Turned off in the battle's settings: the HUD is as built again at once.
  ASSERT_TRUE(game.click("PauseGame"));
  ASSERT_TRUE(game.click("SoundSetting"));
  ASSERT_TRUE(game.click("TurnLeftHandedHudOff"));
  EXPECT_FLOAT_EQ(pause.anchorMin.x, anchor.x);
  // Only the mirroring is undone. The size stays at 130, so the offset has its old sign but is
  // still 1.3 times as large.
  EXPECT_NEAR(pause.anchoredPosition().x, at.x * 1.3f, 1e-3);
}

TEST(ShapeCues, ABurningMonsterShowsItsTriangleOnlyWithTheOption) {
  for (const bool on : {false, true}) {
    Game game({{"ShapeCues", on ? 1 : 0}});
    game.battle();
    // Monsters come some time after the objectives close, so this waits up to 30 real seconds for
    // the first.
    ASSERT_TRUE(game.runUntil([&] { return !game.context().monsters.empty(); }, 30.0));
    deckguard::MonsterController& monster = *game.context().monsters.front().get();
    monster.MonsterOnFire(false, true);  // a flame sets it alight
    game.engine.run(2 * kFrame, kFrame);
    const platform::Transform* burning = nullptr;
    // Looks only at direct children and takes the first match. The badge has to exist with the
    // option off too; the option decides only whether it is active.
    for (const platform::Transform* child : monster.transform().children()) {
      if (child->gameObject().name() == "StatusCue") {
        burning = child;
        break;
      }
    }
    ASSERT_NE(burning, nullptr);
    EXPECT_EQ(burning->gameObject().activeSelf(), on);
  }
}

TEST(ShapeCues, PickupsCarryTheirKindsShapeOnlyWithTheOption) {
  for (const bool on : {false, true}) {
    Game game({{"ShapeCues", on ? 1 : 0}});
    game.battle();
    for (const std::string& item :
         {deckguard::screens::GiftTemplates::coinItem(), deckguard::screens::GiftTemplates::ammunitionItem(2),
          deckguard::screens::GiftTemplates::explosiveItem(0)}) {
      GameObject& o = game.engine.Instantiate(item, {}, {}, nullptr);
      // The lookup uses the new object's own name, since that is what the scene path is made of.
      const GameObject* cue = game.engine.scene().find(fmt::format("{}/ShapeCue", o.name()));
      ASSERT_NE(cue, nullptr) << item;
      EXPECT_EQ(cue->activeSelf(), on) << item;
    }
  }
}

TEST(RewardOdds, AGiftBoxShowsTheChanceOfEachKindUntilItIsOpened) {
  Game game({{"ShowOdds", 1}});
  // Written after the constructor but before the battle loads, so the battle starts with a weapon
  // in slot 2.
  ProgressStore::SetInt("Slot2WeaponId", 2);
  game.battle();
  GameObject& box = game.engine.Instantiate(deckguard::screens::GiftTemplates::kGiftBox, {}, {}, nullptr);
  game.engine.run(2 * kFrame, kFrame);
  std::vector<std::string> lines;
  for (const platform::Transform* child : box.transform().children()) {
    if (child->gameObject().name() != "Odds") continue;
    EXPECT_TRUE(child->gameObject().activeSelf());
    lines.push_back(child->gameObject().GetComponent<platform::TextRenderer>()->text());
  }
  // Comparing whole vectors checks the order and the number of the lines as well as their text.
  // The three chances add up to 100.
  EXPECT_EQ(lines, (std::vector<std::string>{"Coins 65%", "Ammo 35%", "Explosive 0%"}));
}

TEST(RewardOdds, TheWheelShowsEachSlicesChanceOnlyWithTheOption) {
  for (const bool on : {false, true}) {
    Game game({{"ShowOdds", on ? 1 : 0}});
    game.menu();
    ASSERT_TRUE(game.click("SpinWheel"));
    int shown = 0;
    for (int i = 1; i <= 8; ++i) {
      const GameObject* odds = game.engine.scene().find(fmt::format("MainMenu_Canvas/SpinWheel/Wheel/Slice{}/Odds", i));
      // A missing label and a hidden one both count as not shown, so with the option off either
      // will do.
      if (odds == nullptr) continue;
      if (odds->activeInHierarchy()) {
        ++shown;
        // Eight equal slices share 100 percent, which makes 12.5 each.
        EXPECT_EQ(odds->GetComponent<platform::Label>()->text(), "12.5%");
      }
    }
    EXPECT_EQ(shown, on ? 8 : 0);
  }
}

// Where a scaled element's pivot goes: its distance to the nearest edge or middle of the
// parent grows with the scale, each way (1920 x 1080 parent, 1.5 times the size).
struct ScaledCase {
  const char* name;
  platform::Vec2 anchor, at, expected;
};

class Scaled : public testing::TestWithParam<ScaledCase> {};

// Takes each axis by itself. In NearTheMiddle, x = 100 is nearest the left edge and becomes 150,
// while y = 600 is 60 above the middle at 540 and becomes 540 + 90 = 630. The result is still
// measured from the same anchor, which must not change.
TEST_P(Scaled, KeepsCornersEdgesAndTheMiddle) {
  const ScaledCase& c = GetParam();
  const platform::UILayout l{.anchorMin = c.anchor, .anchorMax = c.anchor, .anchoredPosition = c.at};
  const platform::UILayout s = deckguard::HudArrangement::scaled(l, {1920.f, 1080.f}, 1.5f);
  EXPECT_NEAR(s.anchoredPosition.x, c.expected.x, 1e-3);
  EXPECT_NEAR(s.anchoredPosition.y, c.expected.y, 1e-3);
  EXPECT_EQ(s.anchorMin.x, c.anchor.x);
}

// For NearTheTopFromTheBottom, y = 1000 lies 80 below the top edge at 1080. That gap grows to 120,
// giving 960, where plain multiplication would give 1500 and leave the screen.
INSTANTIATE_TEST_SUITE_P(HudArrangement, Scaled,
                         testing::Values(ScaledCase{"TopRightCorner", {1.f, 1.f}, {-400.f, -70.f}, {-600.f, -105.f}},
                                         ScaledCase{"CentredAtTheTop", {0.5f, 1.f}, {0.f, -60.f}, {0.f, -90.f}},
                                         // Anchored at the bottom-right but standing near the top: it grows down
                                         // from the top edge, not up from the bottom.
                                         ScaledCase{
                                             "NearTheTopFromTheBottom", {1.f, 0.f}, {-60.f, 1000.f}, {-90.f, 960.f}},
                                         ScaledCase{"NearTheMiddle", {0.f, 0.f}, {100.f, 600.f}, {150.f, 630.f}}),
                         [](const testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });
