// SPDX-License-Identifier: MIT
// The first screen's bootstrap object: the launch's wipe, the routing of new and returning
// players with its movies, and the rewarded-video relay by tag.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Bootstrap.h"
#include "foundation/LoadingManager.h"
#include "foundation/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

using deckguard::Bootstrap;
using deckguard::LoadingManager;
using deckguard::Services;
using platform::ProgressStore;

namespace {

// Frame length in seconds that step() hands to the engine, so a three-second step is 180 frames,
// and a test that needs one frame passes this value itself.
constexpr double kFrame = 1.0 / 60.0;

// A first screen with the bootstrap object (its movies recorded, each lasting
// `movieSeconds` of game time) and the loader, and two screens that count their builds.
struct Launch {
  // The constructor only registers the screens. Nothing is built until start(), so a test can
  // first fill the store and have the bootstrap object find it as an earlier launch left it.
  Launch() {
    ProgressStore::attach(&store);
    platform::Device::setCurrent(&device);
    engine.addSystem<platform::AudioSystem>(std::make_unique<platform::NullAudioBackend>());
    for (const char* name : {"MainMenu", "Game"}) {
      engine.registerScreen(name, [this, name](platform::Scene&) { ++builds[name]; });
    }
    engine.registerScreen("Boot", [this](platform::Scene& scene) {
      const platform::Scene::BuildScope scope(scene);
      auto& boot = scene.createObject("Bootstrap").AddComponent<Bootstrap>();
      // The movie hook is replaced while the screen is being built, before the first frame, so
      // that each movie goes to play() below and its name can be compared.
      boot.playMovie = [this](std::string movie, bool touchEnds) { return play(std::move(movie), touchEnds); };
      LoadingManager::create(scene);
    });
  }
  // The store and the device are reached through static pointers. They are cleared here, while the
  // members still exist, so that the next test doesn't start with pointers to dead objects.
  ~Launch() {
    ProgressStore::attach(nullptr);
    platform::Device::setCurrent(nullptr);
  }
  // A copy would be wrong: the registered lambdas hold `this`, and the static pointers hold the
  // addresses of this object's members.
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  // The name is recorded before any waiting, so `movies` shows what has started, not what has
  // ended. `movie` is taken by value because a coroutine may outlive the caller's string.
  platform::Routine play(std::string movie, bool touchEnds) {
    movies.push_back(movie + (touchEnds ? " (touch ends)" : ""));
    if (movieSeconds > 0.f) co_await platform::WaitForSeconds(movieSeconds);
  }
  void start() { engine.loadSceneNow("Boot"); }
  void step(double seconds) { engine.run(seconds, kFrame); }
  std::string shown() const { return engine.activeSceneName(); }

  // The store and the device are declared before the engine, so they are destroyed after it.
  platform::KeyValueStore store;
  platform::RecordingDevice device;
  platform::Engine engine;
  std::map<std::string, int> builds;
  std::vector<std::string> movies;
  // At zero a movie ends without waiting. Set it before the step in which the movie starts.
  float movieSeconds = 0.f;
};

}  // namespace

// The store is empty, which makes this a new player. With movies of no length, three seconds leave
// ample room for the loader's one-second wait before the game screen appears.
TEST(Bootstrap, AFirstLaunchShowsTheLogoAndTheStoryAndStartsLevelOneWithTheStartingCoins) {
  Launch l;
  l.start();
  l.step(3.0);
  EXPECT_EQ(l.movies, (std::vector<std::string>{"Logo.mp4", "StartStory.mp4 (touch ends)"}));
  EXPECT_EQ(l.shown(), "Game");
  EXPECT_EQ(Services::get().level.levelNumber, 1);
  EXPECT_EQ(ProgressStore::GetString("NewUser"), std::optional<std::string>("Yes"));
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 500);
  EXPECT_EQ(ProgressStore::GetInt("Once"), 2);
  EXPECT_TRUE(l.device.screenKeptOn());
  // The grant is not flushed by the start-up itself; the next flush makes it durable.
  EXPECT_EQ(l.store.dirtyCount(), 2u);
  ProgressStore::Flush();
  EXPECT_EQ(l.store.dirtyCount(), 0u);
}

// The unfinished tutorial outweighs the stored "No" of NewUser: the player is routed as new, with
// both movies and the game screen.
TEST(Bootstrap, ALaunchBeforeTheTutorialIsDoneWipesTheProgressAndStartsAnew) {
  Launch l;
  // Level 1 was won, level 2 not yet: "TuT" is still 0.
  ProgressStore::SetInt("TuT", 0);
  ProgressStore::SetString("NewUser", "No");
  ProgressStore::SetInt("Stage1ClearLevel", 1);
  ProgressStore::SetInt("TotalCoins", 900);
  // This value marks the starting coins as already granted. The wipe removes it with the rest, so
  // the grant is paid again and the total is 500, neither the old 900 nor 1400.
  ProgressStore::SetInt("Once", 2);
  ProgressStore::Flush();
  l.start();
  l.step(3.0);
  EXPECT_EQ(l.shown(), "Game");
  EXPECT_EQ(l.movies.size(), 2u);
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 500);
  EXPECT_FALSE(ProgressStore::HasKey("Stage1ClearLevel"));
  EXPECT_EQ(ProgressStore::GetInt("Stage_Arena"), 1) << "the loader recomputes the arena after the wipe";
}

// Both conditions of a returning player are stored: TuT is 1 and NewUser is "No". The story movie
// is then left out and the coins stay as they were.
TEST(Bootstrap, AReturningPlayerSeesTheLogoAndLandsOnTheMainMenu) {
  Launch l;
  ProgressStore::SetInt("TuT", 1);
  ProgressStore::SetString("NewUser", "No");
  ProgressStore::SetInt("Stage1ClearLevel", 2);
  ProgressStore::SetInt("TotalCoins", 900);
  ProgressStore::Flush();
  l.start();
  l.step(3.0);
  EXPECT_EQ(l.movies, std::vector<std::string>{"Logo.mp4"});
  EXPECT_EQ(l.shown(), "MainMenu");
  // The index operator adds a missing name with the value 0, so a screen that was not built reads
  // as 0 here.
  EXPECT_EQ(l.builds["Game"], 0);
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 900);
  EXPECT_EQ(Services::get().level.levelNumber, 0);
}

TEST(Bootstrap, TheRoutingWaitsForTheLogoAndTheFirstChangeGoesThroughTheLoadersPanel) {
  Launch l;
  ProgressStore::SetInt("TuT", 1);
  ProgressStore::SetString("NewUser", "No");
  l.movieSeconds = 2.f;
  l.start();
  l.step(1.5);
  EXPECT_EQ(l.shown(), "Boot") << "the logo still plays";
  ASSERT_NE(Services::loader(), nullptr);
  EXPECT_FALSE(Services::loader()->loadingPanel()->activeSelf());
  l.step(1.0);
  EXPECT_TRUE(Services::loader()->loadingPanel()->activeSelf()) << "the load waits its second on the panel";
  EXPECT_EQ(l.shown(), "Boot");
  l.step(1.0);
  EXPECT_EQ(l.shown(), "MainMenu");
  EXPECT_NE(Services::bootstrap(), nullptr) << "the bootstrap object outlives the first screen";
}

TEST(Bootstrap, AWatchedVideoPaysTheRewardOfTheLastRequestsTag) {
  Launch l;
  ProgressStore::SetInt("TuT", 1);
  ProgressStore::SetString("NewUser", "No");
  l.start();
  // A tenth of a second is enough for the bootstrap object to start, and it ends before the
  // loader's one-second wait does.
  l.step(0.1);
  ASSERT_NE(Services::bootstrap(), nullptr);
  Bootstrap& boot = *Services::bootstrap();
  int spins = 0;
  int doubles = 0;
  boot.setReward("Spin", [&spins] { ++spins; });
  boot.setReward("DoubleCoin", [&doubles] { ++doubles; });

  platform::ScriptedRewardedVideo videos(platform::ScriptedRewardedVideo::Outcome::Watched);
  // The relay reaches the video service through this static pointer. `videos` is a local object,
  // so the pointer is cleared again before the test ends.
  platform::RewardedVideo::setCurrent(&videos);
  // Five requests follow: Spin watched pays, DoubleCoin watched pays, Spin skipped does not, Other
  // has no reward, and DoubleCoin has had its reward cleared. Each counter therefore ends at 1,
  // although both tags were asked for twice.
  boot.ShowRewardedVideo("Spin");
  EXPECT_EQ(boot.lastVideoTag, "Spin");
  boot.ShowRewardedVideo("DoubleCoin");
  videos.setOutcome(platform::ScriptedRewardedVideo::Outcome::Skipped);
  boot.ShowRewardedVideo("Spin");
  videos.setOutcome(platform::ScriptedRewardedVideo::Outcome::Watched);
  boot.ShowRewardedVideo("Other");
  boot.clearReward("DoubleCoin");
  boot.ShowRewardedVideo("DoubleCoin");
  platform::RewardedVideo::setCurrent(nullptr);

  EXPECT_EQ(spins, 1) << "a skipped video pays nothing";
  EXPECT_EQ(doubles, 1) << "a tag without a reward pays nothing";
  // The service sees each request, including those that pay nothing: the relay doesn't filter tags
  // before showing a video.
  EXPECT_EQ(videos.requests(), (std::vector<std::string>{"Spin", "DoubleCoin", "Spin", "Other", "DoubleCoin"}));
}

TEST(Bootstrap, ASecondBootstrapObjectDestroysItself) {
  Launch l;
  l.start();
  l.step(kFrame);
  Bootstrap* first = Services::bootstrap();
  // A Ref turns false once its object is destroyed, so it can still be tested after the next
  // frame, where a plain pointer would dangle.
  const platform::Ref<Bootstrap> copy(&l.engine.scene().createObject("Copy").AddComponent<Bootstrap>());
  l.step(kFrame);
  EXPECT_EQ(Services::bootstrap(), first);
  EXPECT_FALSE(copy);
}
