// SPDX-License-Identifier: MIT
// The panels on the real battle screen: the Game screen as the game lays it out, with the
// battle panels built on a canvas of their own, played headless.
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <vector>

#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "panels/PanelsWorld.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerController.h"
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
    // A player who has met every kind: no introduction stops the battle's clock.
    for (int kind = 0; kind < 20; ++kind) ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
    ProgressStore::SetInt("DynamiteTutorial", 1);
    ProgressStore::SetInt("BoostTutorial", 2);
    ProgressStore::SetInt("TotalCoins", 500);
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

  deckguard::BattleContext& context() { return deckguard::BattleContext::of(engine.scene()); }
  bool objectivesClosed() {
    return runUntil([this] { return !context().anyPanel; }, 10.0);
  }

  platform::KeyValueStore store;
  platform::Engine engine;
};

}  // namespace

TEST(BattleScreenPanels, ASunkShipEndsInTheDefeatTallyAndPaysItsTotal) {
  EventLog log;
  Battle battle(3);
  ASSERT_NE(battle.context().panels, nullptr);
  ASSERT_NE(battle.context().ship, nullptr);
  ASSERT_TRUE(battle.objectivesClosed()) << "the objectives close";
  EXPECT_TRUE(battle.runUntil([&] { return !log.of("wave_start").empty(); }, 0.1))
      << "the objectives released the first wave as they closed";

  // Without a player the monsters would sink the ship in time; a hit does it at once.
  battle.context().ship->DamageShip(1e6f);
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
  ASSERT_TRUE(battle.objectivesClosed());
  platform::Button* pause = platform::Button::findByHandler("PauseGame");
  ASSERT_NE(pause, nullptr);
  pause->click();
  EXPECT_EQ(platform::Time::timeScale, 0.f);
  ASSERT_NE(platform::Button::findByHandler("ResumeGame"), nullptr);
}

namespace {

// The battle's flags as one battle has them at a given moment.
std::vector<bool> flagsOf(const deckguard::BattleContext& b) {
  return {b.firingAllowed, b.fireLocked,     b.anyPanel, b.gameOver,        b.levelEnded,
          b.firesOut,      b.monstersOnFire, b.freezing, b.icebergDropping, b.mustardGas};
}

}  // namespace

// A battle left by a way out of its result panel (here after the final defeat, which offers
// both) leaves nothing behind: the next battle starts as the first one did, with every flag at
// its start value, and the player shoots in it. (The battle's flags used to outlive their
// battle: the firing switch, set again only by Restart and Resume, left the gun dead.)
TEST(BattleScreenPanels, TheBattleAfterOneLeftByNextOrTheMapStartsAsTheFirstDid) {
  for (const char* wayOut : {"NextButton", "GoToLevelMenu"}) {
    SCOPED_TRACE(wayOut);
    EventLog log;
    Battle battle(3);
    ASSERT_TRUE(battle.objectivesClosed());
    const std::vector<bool> first = flagsOf(battle.context());
    // The final defeat: the ship sinks and the revive countdown runs out.
    battle.context().ship->DamageShip(1e6f);
    ASSERT_TRUE(battle.runUntil([&] { return !log.of("result").empty(); }, 20.0)) << "the tally ends";
    ASSERT_FALSE(battle.context().firingAllowed) << "the defeat stops the shooting";
    ASSERT_TRUE(battle.context().levelEnded);
    ASSERT_TRUE(battle.runUntil([&] { return platform::Button::findByHandler(wayOut) != nullptr; }, 5.0));
    platform::Button::findByHandler(wayOut)->click();
    ASSERT_TRUE(battle.runUntil([&] { return battle.engine.activeSceneName() != "Game"; }, 10.0)) << "the way out";

    battle.engine.loadSceneNow("Game");
    ASSERT_TRUE(battle.objectivesClosed());
    deckguard::BattleContext& next = battle.context();
    EXPECT_EQ(flagsOf(next), first) << "the next battle's flags are the first one's";
    ASSERT_TRUE(battle.runUntil([&] { return !next.monsters.empty() && next.monsters.front(); }, 20.0));

    // Taps on the first monster fire the shotgun (the first tap on the field may only give the
    // gun back to the player, as in every battle's first moments).
    deckguard::PlayerController* player = next.player;
    ASSERT_NE(player, nullptr);
    const int clipBefore = player->currentClip;
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (int tap = 0; tap < 2 && player->currentClip == clipBefore; ++tap) {
      const platform::Vec2 at = camera->worldToScreen(next.monsters.front()->transform().position().xy());
      platform::Input::feedPointerDown(at);
      battle.runUntil([] { return false; }, 0.1);
      platform::Input::feedPointerUp(at);
      battle.runUntil([] { return false; }, 0.1);
    }
    EXPECT_LT(player->currentClip, clipBefore) << "the player shoots in the next battle";
  }
}
