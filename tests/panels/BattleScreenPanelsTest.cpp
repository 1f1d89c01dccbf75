// SPDX-License-Identifier: MIT
// The panels on the real battle screen: the Game screen as the game lays it out, with the
// battle panels built on a canvas of their own, played headless.
#include <gtest/gtest.h>

#include "defences/Ship.h"
#include "panels/PanelsWorld.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "screens/GameScreen.h"
#include "screens/Screens.h"

using panelstest::BattlePanels;
using panelstest::EventLog;
using platform::ProgressStore;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPanelsCanvasOrder = 10;

// The game's engine and content; "Game" is the battle screen plus the panels.
struct Battle {
  explicit Battle(int level) {
    ProgressStore::attach(&store);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    ProgressStore::SetInt("DynamiteTutorial", 1);
    ProgressStore::SetInt("BoostTutorial", 2);
    ProgressStore::SetInt("TotalCoins", 500);
    BattlePanels::isAnyPanel = false;
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    engine.registerScreen("Game", [](platform::Scene& scene) {
      std::string error;
      const deckguard::screens::GameContent* game = deckguard::screens::GameScreen::content(error);
      ASSERT_NE(game, nullptr) << error;
      deckguard::screens::GameScreen::build(scene, *game);
      platform::GameObject& canvas = scene.createObject("Panels_Canvas");
      canvas.AddComponent<platform::Canvas>().sortingOrder = kPanelsCanvasOrder;
      deckguard::screens::buildBattlePanels(scene, canvas);
      if (platform::GameObject* hud = scene.find("HUD_Canvas")) deckguard::screens::buildPauseButton(scene, *hud);
    });
    std::string error;
    EXPECT_TRUE(deckguard::screens::selectLevel(level, error)) << error;
    engine.loadSceneNow("Game");
  }
  ~Battle() {
    ProgressStore::attach(nullptr);
    platform::Time::timeScale = 1.f;
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  template <class F>
  bool runUntil(F done, double realSeconds) {
    const double end = platform::Time::realtimeSinceStartup + realSeconds;
    while (!done() && platform::Time::realtimeSinceStartup < end) engine.step(kFrame);
    return done();
  }

  platform::KeyValueStore store;
  platform::Engine engine;
};

}  // namespace

TEST(BattleScreenPanels, ASunkShipEndsInTheDefeatTallyAndPaysItsTotal) {
  EventLog log;
  Battle battle(3);
  ASSERT_NE(BattlePanels::instance, nullptr);
  ASSERT_NE(deckguard::Ship::instance, nullptr);
  ASSERT_TRUE(battle.runUntil([] { return !BattlePanels::isAnyPanel; }, 10.0)) << "the objectives close";
  EXPECT_FALSE(log.of("wave_start").empty()) << "the objectives released the first wave";

  // Without a player the monsters would sink the ship in time; a hit does it at once.
  deckguard::Ship::instance->DamageShip(1e6f);
  ASSERT_TRUE(battle.runUntil([&] { return !log.of("result").empty(); }, 20.0));
  const auto result = log.of("result").front();
  EXPECT_EQ(result["result"], "defeat");
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 500 + result["TotalCoinScore"].get<int>());
  const auto panels = log.shownPanels();
  const std::vector<std::string> expected{"objectives", "revive", "defeat"};
  EXPECT_TRUE(std::search(panels.begin(), panels.end(), expected.begin(), expected.end()) != panels.end())
      << ::testing::PrintToString(panels);
  EXPECT_NE(platform::Button::findByHandler("RestartCurrentLevel"), nullptr);
  EXPECT_NE(platform::Button::findByHandler("GoToLevelMenu"), nullptr);
}

TEST(BattleScreenPanels, ThePauseButtonStopsTheBattle) {
  Battle battle(3);
  ASSERT_TRUE(battle.runUntil([] { return !BattlePanels::isAnyPanel; }, 10.0));
  platform::Button* pause = platform::Button::findByHandler("PauseGame");
  ASSERT_NE(pause, nullptr);
  pause->click();
  EXPECT_EQ(platform::Time::timeScale, 0.f);
  ASSERT_NE(platform::Button::findByHandler("ResumeGame"), nullptr);
}
