// SPDX-License-Identifier: MIT
// The battle's scenery effects: the arena's scenery chosen by the level's arena, and the
// layers that drift on the game clock.
#include <gtest/gtest.h>

#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "presentation/ArenaScenery.h"
#include "presentation/ParallaxScrolling.h"

using deckguard::ArenaScenery;
using deckguard::ParallaxScrolling;
using deckguard::Services;

namespace {

// A scene with two arena objects and their chooser. The level's arena number is set inside the
// screen's builder, before the chooser is added, and both objects are handed over before the
// builder returns.
struct Field {
  explicit Field(int arena) {
    engine.registerScreen("Game", [this, arena](platform::Scene& scene) {
      Services::get().level.arenaNumber = arena;
      const platform::Scene::BuildScope scope(scene);
      platform::GameObject& field = scene.createObject("Field");
      auto& chooser = field.AddComponent<ArenaScenery>();
      one = &scene.createObject("Arena1", &field);
      two = &scene.createObject("Arena2", &field);
      chooser.arena1Stuff = one;
      chooser.arena2Stuff = two;
    });
    engine.loadSceneNow("Game");
  }
  // The builder captures `this`, and `one` and `two` point into this engine's scene, so a copy
  // would refer to the first Field's objects.
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  platform::Engine engine;
  platform::GameObject* one = nullptr;
  platform::GameObject* two = nullptr;
};

}  // namespace

// Arena 0 is written back to the level as 1. Arena 3 hides both objects, while 7 leaves both as
// they were made, shown, and keeps its number.
TEST(ArenaScenery, OnlyTheLevelsArenaIsShownAndArenaZeroCountsAsTheFirst) {
  struct Case {
    int arena;
    bool one, two;
    int stored;
  };
  for (const Case c : {Case{1, true, false, 1}, Case{2, false, true, 2}, Case{0, true, false, 1},
                       Case{3, false, false, 3}, Case{7, true, true, 7}}) {
    Field f(c.arena);
    EXPECT_EQ(f.one->activeSelf(), c.one) << c.arena;
    EXPECT_EQ(f.two->activeSelf(), c.two) << c.arena;
    EXPECT_EQ(Services::get().level.arenaNumber, c.stored) << c.arena;
  }
}

TEST(ParallaxScrolling, TheOffsetIsTheClockTimesTheSpeedWrappedIntoOnePeriod) {
  struct Case {
    double time;
    float speed, wrap, offset;
  };
  // At 6 s and speed -5 the layer has moved -30; two periods of 29.6 bring that to 29.2. A wrap
  // length of 0 gives offset 0.
  for (const Case c : {Case{0.0, -5.f, 29.6f, 0.f}, Case{1.0, -5.f, 29.6f, 24.6f}, Case{2.96, -5.f, 29.6f, 14.8f},
                       Case{6.0, -5.f, 29.6f, 29.2f}, Case{2.0, 0.5f, 0.8f, 0.2f}, Case{1e6, -0.25f, 24.f, 8.f},
                       Case{3.0, -1.f, 0.f, 0.f}}) {
    EXPECT_NEAR(ParallaxScrolling::offsetAt(c.time, c.speed, c.wrap), c.offset, 1e-3f) << c.time << " " << c.speed;
    const float r = ParallaxScrolling::offsetAt(c.time, c.speed, c.wrap);
    EXPECT_GE(r, 0.f);
    if (c.wrap > 0.f) {
      EXPECT_LT(r, c.wrap);
    }
  }
}

TEST(ParallaxScrolling, ALayerStandsAtItsStartPlusTheOffsetAndStopsWithTheClock) {
  platform::Engine engine;
  engine.registerScreen("Game", [](platform::Scene&) {});
  engine.loadSceneNow("Game");
  platform::GameObject& layer = engine.scene().createObject("Clouds");
  layer.transform().setLocalPosition({2.f, 3.f, 0.f});
  auto& drift = layer.AddComponent<ParallaxScrolling>();
  drift.scrollSpeed = -1.f;
  drift.wrapLength = 10.f;
  engine.run(2.0, 1.0 / 60.0);
  const float x = layer.transform().localPosition().x;
  // The clock itself is read, not the 2 s asked for. At a time of 2 the offset is -2 wrapped to 8,
  // which puts the layer at x = 10.
  EXPECT_NEAR(x, 2.f + ParallaxScrolling::offsetAt(platform::Time::time, -1.f, 10.f), 1e-4f);
  EXPECT_FLOAT_EQ(layer.transform().localPosition().y, 3.f);
  platform::Time::timeScale = 0.f;
  engine.run(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(layer.transform().localPosition().x, x) << "a stopped clock stops the drift";
  // The time scale is static and outlives this engine, so it is put back for the tests that
  // follow.
  platform::Time::timeScale = 1.f;
}
