// SPDX-License-Identifier: MIT
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <set>

#include "battle/SpawnPoint.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "foundation/CurrentLevel.h"
#include "foundation/LoadingManager.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "screens/Screens.h"

using deckguard::MonsterController;
using deckguard::Services;
using deckguard::SpawnPoint;
using deckguard::WaveSpawner;
using platform::ProgressStore;

namespace {

// Loads the battle scene headless and checks what a chosen level puts into it: lanes with start
// and end points, waves, drawing orders and the numbers on the HUD. Game fills a store, attaches
// it to ProgressStore, chooses the level and loads the scene. The tests then read the result
// through BattleContext, stepping the engine by kFrame where something has to happen first.
// ProgressStore, Services and the EventTrace sink are reached statically and outlast a single
// test, so what a test attaches is detached at its end.
constexpr double kFrame = 1.0 / 60.0;
// Indexed by lane number minus one: lane 1 lies at y = 0, lane 3 at -1.4 and lane 5 at -2.73.
const std::vector<float> kWaterLines = {0.f, -0.76f, -1.4f, -2.1f, -2.73f};

// The game's engine with its systems and content, a returning player, level `level` chosen.
struct Game {
  // The store has to be attached before the first Set call, and the level chosen before the scene
  // that uses it loads. GoogleTest's fatal assertions need a function returning void, so a
  // constructor uses EXPECT: a refused level is reported and the scene loads all the same.
  explicit Game(int level) {
    ProgressStore::attach(&store);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    // A player who has met every kind: no introduction stops the battle's clock.
    for (int kind = 0; kind < 20; ++kind) ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    std::string error;
    EXPECT_TRUE(deckguard::screens::selectLevel(level, error)) << error;
    engine.loadSceneNow("Game");
  }
  // The body runs before the members are destroyed, so ProgressStore lets go of the store while it
  // still exists.
  ~Game() { ProgressStore::attach(nullptr); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }

  // Declared before the engine and therefore destroyed after it.
  platform::KeyValueStore store;
  platform::Engine engine;
};

}  // namespace

TEST(GameScreen, StartPointsRunDepthFirstWithALanePerPointAndAnEndPointNearTheShip) {
  Game game(3);
  WaveSpawner* spawner = game.battle().waveSpawner;
  ASSERT_NE(spawner, nullptr);
  const deckguard::BattleContext::Field& field = game.battle().field;
  const auto& points = spawner->startPoints;
  ASSERT_GE(points.size(), 9u);
  EXPECT_EQ(points[0]->gameObject().tag(), "StartPoints");
  std::set<std::string> layers;
  // Entry 0 is the parent of all the others and carries no lane, so the checks begin at 1. With at
  // least nine entries there are at least eight points to check.
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_EQ(points[i]->parent(), points[0]) << "point " << i;
    auto* sp = points[i]->gameObject().GetComponent<SpawnPoint>();
    ASSERT_NE(sp, nullptr) << "point " << i;
    ASSERT_NE(sp->endPointForThisStartPoint, nullptr);
    // The lane is the last digit of the layer name: a name ending in 3 gives lane 3 and the water
    // line kWaterLines[2], which is -1.4. The range checks that follow are fatal because the lane
    // is used as an index into five values.
    const int lane = sp->sortingLayerName.back() - '0';
    ASSERT_GE(lane, 1);
    ASSERT_LE(lane, 5);
    layers.insert(sp->sortingLayerName);
    const auto start = points[i]->position();
    const auto end = sp->endPointForThisStartPoint->position();
    EXPECT_NEAR(start.y, kWaterLines[static_cast<std::size_t>(lane - 1)], 1e-5f) << "on its lane's water line";
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_LT(end.x, -3.f) << "the end point is near the ship on the left";
    EXPECT_GT(start.x, 7.f) << "monsters enter from the right";
  }
  EXPECT_EQ(layers.size(), 5u) << "every lane has start points";
  EXPECT_GE(field.toAndFroPoints.size(), 3u);
  EXPECT_GE(field.spitPoints.size(), 10u);
  EXPECT_FALSE(field.spiderPoints.empty());
  ASSERT_FALSE(field.flyingPoints.empty());
  for (const auto* f : field.flyingPoints) {
    auto* path = f->gameObject().GetComponentInChildren<platform::WaypointPath>(true);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->entry.has_value());
    EXPECT_GE(path->points.size(), 2u);
  }
  EXPECT_NE(spawner->waveBar, nullptr);
  EXPECT_NE(spawner->hudCanvas, nullptr);
  EXPECT_NE(spawner->shipAnimator, nullptr);
  EXPECT_TRUE(deckguard::Services::sound());
  EXPECT_TRUE(deckguard::Services::loader());
}

TEST(GameScreen, TheChosenLevelsWavesSpawnOnTheirLanesWithRisingOrders) {
  std::vector<nlohmann::json> spawns;
  // Set before the game exists, so spawns are recorded from its first frame. The lambda refers to
  // the local vector, so the sink is cleared before that vector goes out of scope.
  platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json& f) {
    if (kind == "spawn") spawns.push_back(f);
  });
  {
    Game game(3);
    ASSERT_EQ(Services::get().level.levelNumber, 3);
    ASSERT_NE(game.battle().waveSpawner, nullptr);
    EXPECT_EQ(game.battle().waveSpawner->Waves.size(), Services::get().level.waves.size());
    // Nothing may spawn in the first 2.3 seconds; after 12 more, at least four monsters must have
    // come.
    game.engine.run(2.3, kFrame);
    EXPECT_TRUE(spawns.empty()) << "the objectives hold the spawner back";
    game.engine.run(12.0, kFrame);
    ASSERT_GE(spawns.size(), 4u);
    std::map<std::string, int> lastOrder;
    for (const auto& s : spawns) {
      const std::string layer = s["layer"];
      const int order = s["order"];
      // A layer seen for the first time starts at 0 in the map, so its first order must be above
      // 0. Orders 1, 2, 5 in one lane pass, while 1, 2, 2 fail; different lanes are not compared.
      EXPECT_GT(order, lastOrder[layer]) << layer;
      lastOrder[layer] = order;
    }
    const auto& list = game.battle().monsters;
    ASSERT_FALSE(list.empty());
    const MonsterController& m = *list.front();
    auto* body = m.monsterSprite->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sortingLayerName(), m.sortingLayerName()) << "the picture is drawn in the monster's lane";
    EXPECT_GE(body->sortingOrder(), m.sortingOrder());
  }
  platform::EventTrace::setSink(nullptr);
}

// Does without Game, which would store the marks of a returning player. Here the attached store
// stays empty, and that alone must turn the first wave into the tutorial's.
TEST(GameScreen, ANewPlayerGetsTheTutorialWaves) {
  platform::KeyValueStore store;
  ProgressStore::attach(&store);
  {
    // The inner block destroys the engine while the store is still attached.
    platform::Engine engine;
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);

    Services::get().level.levelNumber = 1;
    engine.loadSceneNow("Game");
    WaveSpawner* spawner = deckguard::BattleContext::of(engine.scene()).waveSpawner;
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->Waves.empty());
    EXPECT_EQ(spawner->Waves[0].monstersType[0].monsterType, MonsterController::MonsterTypes::Tutorial);
  }
  ProgressStore::attach(nullptr);
}

// Needs neither an engine nor a store: the refusal comes from selectLevel itself, and its message
// has to name the number asked for.
TEST(GameScreen, AnUnknownLevelIsRefused) {
  std::string error;
  EXPECT_FALSE(deckguard::screens::selectLevel(99, error));
  EXPECT_NE(error.find("99"), std::string::npos);
}

// The battle names its arena and level on the HUD, in plain decimal, once the panels start.
TEST(GameScreen, TheHudShowsTheArenaAndLevelNumbers) {
  for (const int level : {3, 10}) {
    // A fresh game for each level, so the second HUD shows nothing left over from the first. Level
    // 10 covers a number of two digits.
    Game game(level);
    game.engine.step(kFrame);
    game.engine.step(kFrame);
    deckguard::BattlePanels* panels = game.battle().panels;
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(panels->stageNumber, nullptr) << "the arena label is on the HUD";
    ASSERT_NE(panels->currentLevel, nullptr) << "the level label is on the HUD";
    EXPECT_TRUE(panels->stageNumber->gameObject().activeInHierarchy());
    // The expected arena comes from the level now chosen in Services, while the level label is
    // compared with the loop's own number.
    EXPECT_EQ(panels->stageNumber->text(), std::to_string(Services::get().level.arenaNumber));
    EXPECT_EQ(panels->currentLevel->text(), std::to_string(level));
    platform::GameObject* hud = game.engine.scene().find("HUD_Canvas");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(panels->currentLevel->transform().isChildOf(hud->transform()));
  }
}
