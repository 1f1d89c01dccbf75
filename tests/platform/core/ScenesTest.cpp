// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"

using namespace platform;
using testing_support::countOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {
// Drives whole scenes through Engine at a fixed 60 steps per second and checks what loading, async
// loading, delayed destruction and teardown do to the objects in them. Screens are registered as
// builder callbacks, and loading one by name runs its builder on the engine's scene. Recorder
// components write their hook calls into a Journal, which the tests count afterwards.
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Scenes, LoadingReplacesObjectsButKeepsPersistentOnes) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  engine.registerScreen("Menu", [&j](Scene& s) { s.createObject("MenuCanvas").AddComponent<Recorder>(j, "menu"); });
  engine.registerScreen("Game", [](Scene& s) { s.createObject("Field"); });
  engine.loadSceneNow("Menu");
  GameObject& loader = engine.scene().createObject("Loader");
  // The panel is a child of the loader, and only the loader is marked persistent, so finding the
  // panel after the load shows that the mark covers the subtree.
  engine.scene().createObject("LoaderPanel", &loader);
  engine.scene().DontDestroyOnLoad(loader);

  engine.LoadScene("Game");
  EXPECT_NE(engine.scene().find("MenuCanvas"), nullptr);  // applied at the end of the frame
  engine.step(kFrame);
  EXPECT_EQ(engine.scene().find("MenuCanvas"), nullptr);
  EXPECT_NE(engine.scene().find("Field"), nullptr);
  EXPECT_NE(engine.scene().find("Loader/LoaderPanel"), nullptr);
  EXPECT_EQ(countOf(j, "menu.OnDestroy"), 1);
  EXPECT_EQ(engine.activeSceneName(), "Game");
}

TEST(Scenes, AsyncLoadReportsRisingProgressThenBuilds) {
  Engine engine;
  engine.registerScreen("Game", [](Scene& s) { s.createObject("Field"); });
  auto op = engine.LoadSceneAsync("Game");
  std::vector<float> progress;
  // The cap of 10 frames keeps a load that never finishes from hanging the test.
  for (int i = 0; i < 10 && !op->isDone; ++i) {
    engine.step(kFrame);
    progress.push_back(op->progress);
    // The field must appear in the very frame isDone turns true, neither earlier nor later.
    EXPECT_EQ(engine.scene().find("Field") != nullptr, op->isDone);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(progress.size(), static_cast<std::size_t>(Engine::kAsyncLoadFrames));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 1.f);
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
}

TEST(Scenes, BuilderComponentsAwakeAfterTheWholeScreenExists) {
  Engine engine;
  struct Looker : Component {
    bool found = false;
    void Awake() override { found = gameObject().scene().find("LaterObject") != nullptr; }
  };
  Looker* looker = nullptr;
  engine.registerScreen("S", [&looker](Scene& s) {
    // LaterObject does not exist yet at this point, so an Awake run inside AddComponent would find
    // nothing. It has to wait until the builder returns.
    looker = &s.createObject("First").AddComponent<Looker>();
    s.createObject("LaterObject");
  });
  engine.loadSceneNow("S");
  ASSERT_NE(looker, nullptr);
  EXPECT_TRUE(looker->found);
}

TEST(Scenes, DelayedDestroyWaitsOnGameTime) {
  Engine engine;
  // Ref turns false once its object is destroyed, so it can still be tested when a plain reference
  // would dangle.
  Ref<GameObject> o(engine.scene().createObject("bubble"));
  Destroy(*o, 0.5f);
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and past it.
  engine.run(0.4);
  EXPECT_TRUE(o);
  engine.run(0.2);
  EXPECT_FALSE(o);
}

TEST(Scenes, EngineTeardownDestroysPersistentObjectsWithTheirHooks) {
  Journal j;
  {
    Engine engine;
    GameObject& loader = engine.scene().createObject("Loader");
    loader.AddComponent<Recorder>(j, "loader");
    engine.scene().DontDestroyOnLoad(loader);
    engine.step(kFrame);
  }
  EXPECT_EQ(countOf(j, "loader.OnDisable"), 1);
  EXPECT_EQ(countOf(j, "loader.OnDestroy"), 1);
}
