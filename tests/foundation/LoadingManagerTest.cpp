// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "foundation/LoadingManager.h"
#include "foundation/Services.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using deckguard::LoadingManager;
using deckguard::Services;
using platform::ProgressStore;

namespace {

// The waits below are counted in frames of this length: 0.95 s is 57 frames, just short of the
// loader's 60.
constexpr double kFrame = 1.0 / 60.0;

// A loader on a null backend and two screens that count their builds.
struct Loading {
  Loading() {
    ProgressStore::attach(&store);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The plain pointer is taken before the backend moves into the audio system, which owns it
    // from then on. The tests read the recorded plays through it.
    audio = backend.get();
    engine.addSystem<platform::AudioSystem>(std::move(backend));
    for (const char* name : {"MainMenu", "ShopMenu"}) {
      engine.registerScreen(name, [this, name](platform::Scene&) { ++builds[name]; });
    }
    // This first load counts, so builds["MainMenu"] is already 1 when a test begins.
    engine.loadSceneNow("MainMenu");
  }
  ~Loading() { ProgressStore::attach(nullptr); }
  Loading(const Loading&) = delete;
  Loading& operator=(const Loading&) = delete;

  // The loader is made apart from the constructor because it works out the arena when it is
  // created: a test has to store the clear level before calling this. It is added to the scene
  // that is active at the time.
  LoadingManager& make() {
    auto& loader = LoadingManager::create(engine.scene());
    loader.audioSource->setClip(&sound);
    return loader;
  }
  void step(double seconds) { engine.run(seconds, kFrame); }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  // Four seconds of silence at 44.1 kHz. That is longer than the load in the first test, so a
  // source that has fallen silent there was stopped and did not run out.
  platform::AudioClip sound{"loading", std::vector<float>(std::size_t{4} * 44100, 0.f)};
  std::map<std::string, int> builds;
};

}  // namespace

TEST(LoadingManager, ShowsThePanelWaitsASecondAndLoadsTheScreen) {
  Loading l;
  LoadingManager& loader = l.make();
  ASSERT_NE(loader.loadingPanel(), nullptr);
  EXPECT_FALSE(loader.loadingPanel()->activeSelf());
  // The time scale is static and shared by the whole program, so the loader has to set it back
  // itself: at 0 a wait on game time would not pass.
  platform::Time::timeScale = 0.f;  // a panel had stopped the clock; a load starts it again

  loader.LoadNewScene("ShopMenu");
  EXPECT_EQ(platform::Time::timeScale, 1.f);
  EXPECT_TRUE(loader.loadingPanel()->activeSelf());
  EXPECT_FLOAT_EQ(loader.loadingBar->fillAmount, 0.f);
  EXPECT_FALSE(loader.tipText->text().empty()) << "a tip is drawn";
  EXPECT_EQ(l.audio->count("loading", "LoadingManager"), 1);

  // The steps add up to 0.95, 1.05 and 1.25 s after the request: before the wait ends, just after
  // the load has begun, and after the new screen is up. The operation stays null until the wait is
  // over.
  l.step(0.95);
  EXPECT_EQ(l.builds["ShopMenu"], 0) << "the load starts after 1 s";
  EXPECT_EQ(loader.asyncOperation, nullptr);
  l.step(0.1);
  ASSERT_NE(loader.asyncOperation, nullptr);
  EXPECT_GE(loader.loadingBar->fillAmount, 0.1f) << "the bar runs ahead of the load";
  l.step(0.2);
  EXPECT_EQ(l.builds["ShopMenu"], 1);
  EXPECT_EQ(l.engine.activeSceneName(), "ShopMenu");
  EXPECT_FALSE(loader.loadingPanel()->activeSelf());
  EXPECT_FALSE(loader.audioSource->isPlaying());
  EXPECT_EQ(Services::loader(), &loader) << "the loader outlives the screen it left";
}

// The title and the tip exclude each other: the first load shows only the title, the second only
// the tip.
TEST(LoadingManager, TheTitleShowsOnTheFirstLoadAndTipsAfterwards) {
  Loading l;
  LoadingManager& loader = l.make();
  loader.LoadNewScene("ShopMenu");
  EXPECT_TRUE(loader.gameName->activeSelf());
  EXPECT_FALSE(loader.tip->activeSelf());
  // The first load must be finished before the second is asked for: one second of waiting, and the
  // rest for the load itself.
  l.step(1.5);
  loader.LoadNewScene("MainMenu");
  EXPECT_FALSE(loader.gameName->activeSelf());
  EXPECT_TRUE(loader.tip->activeSelf());
}

TEST(LoadingManager, TheLoadingSoundObeysTheSoundSwitch) {
  Loading l;
  // The switch is stored before the loader exists. Both ways of loading, with the panel and as a
  // reload, have to respect it.
  ProgressStore::SetBool("Sound", false);
  LoadingManager& loader = l.make();
  loader.LoadNewScene("ShopMenu");
  loader.LoadNewScene("Reload");
  EXPECT_EQ(l.audio->count("loading"), 0);
}

// "Reload" is a command, not the name of a screen. One frame is enough for it because the
// one-second wait is skipped, but the sound still plays.
TEST(LoadingManager, ReloadBuildsTheShownScreenAgainAtOnceWithoutThePanel) {
  Loading l;
  LoadingManager& loader = l.make();
  loader.LoadNewScene("Reload");
  EXPECT_FALSE(loader.loadingPanel()->activeSelf());
  l.step(kFrame);
  // One build comes from the fixture and one from the reload.
  EXPECT_EQ(l.builds["MainMenu"], 2);
  EXPECT_EQ(l.audio->count("loading"), 1);
}

TEST(LoadingManager, OneLoaderLivesAndItRecomputesTheArena) {
  struct Case {
    int clearLevel;
    int arena;
  };
  // The second arena begins at clear level 20, so 19 and 20 stand on either side of the border,
  // and 35 shows that the arena is still 2 further on.
  for (const Case c : {Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{35, 2}}) {
    // Each case gets a fresh store and engine, so neither the clear level nor the loader of the
    // case before it is carried over.
    Loading l;
    ProgressStore::SetInt("Stage1ClearLevel", c.clearLevel);
    LoadingManager& first = l.make();
    EXPECT_EQ(ProgressStore::GetInt("Stage_Arena"), c.arena) << c.clearLevel;
    EXPECT_EQ(l.store.dirtyCount(), 0u) << "flushed";
    // The copy is marked for destruction while it is being added, before any frame has run. It
    // still exists at this point, so reading it through the reference is valid.
    auto& copy = l.engine.scene().createObject("Copy").AddComponent<LoadingManager>();
    EXPECT_EQ(Services::loader(), &first);
    EXPECT_TRUE(copy.gameObject().destroyPending());
  }
}

// No loader is made here, so loadScreen changes the screen directly: it is there after one frame,
// without the panel or its one-second wait.
TEST(LoadingManager, WithoutALoaderScreensStillChange) {
  Loading l;
  LoadingManager::loadScreen("ShopMenu");
  l.step(kFrame);
  EXPECT_EQ(l.engine.activeSceneName(), "ShopMenu");
}
