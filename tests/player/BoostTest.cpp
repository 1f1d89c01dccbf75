// SPDX-License-Identifier: MIT
// The boost: the base reload speed by the shotgun's level, the refusals, a press during the
// boost hint, the countdown's colours and end, and its pauses.
#include <gtest/gtest.h>

#include <memory>

#include "context/BattleContext.h"
#include "context/FakeParts.h"
#include "foundation/ProgressKeys.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Label.h"
#include "player/Boost.h"

namespace {

using deckguard::Boost;
using platform::ProgressStore;
namespace keys = deckguard::keys;

// Builds a small world for each case, with the stored progress, an animator and a Boost, then
// checks when a press starts a boost, what it costs and when it ends. Progress is written before
// the Boost component is created, and one short step lets it start. After that a test presses
// through TurnonPresto and either runs the engine or hands PrestoModule its seconds directly,
// which places the countdown exactly. Results are read from the component's fields, the store and
// the animator's ReloadSpeed parameter.
constexpr double kFrame = 1.0 / 60.0;

// The static keeps the parsed result until the program ends, so the raw pointer handed to each
// world's animator stays valid. One idle state is enough, as these tests need just the ReloadSpeed
// parameter.
const platform::AnimatorController* figure() {
  static const auto loaded = platform::AnimatorController::parse(
      R"({"parameters": {"ReloadSpeed": {"type": "float", "default": 1}}, "states": {"Idle": {}}, "defaultState": "Idle"})",
      "test_figure.json");
  return loaded.controller.get();
}

struct BoostWorld {
  // The defaults describe a player whose press is accepted: shotgun level 1, tutorial value 2 and
  // three boosts in stock.
  explicit BoostWorld(int shotgunLevel = 1, int boostTutorial = 2, int stock = 3) {
    // Attached first, because the SetInt calls below reach the store through ProgressStore's
    // static interface.
    ProgressStore::attach(&store);
    ProgressStore::SetInt(keys::weaponUplevel(1), shotgunLevel);
    ProgressStore::SetInt(keys::BoostTutorial, boostTutorial);
    ProgressStore::SetInt(keys::TotalBoost, stock);
    engine.addSystem<platform::AnimationSystem>();
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    animator = &scene.createObject("Figure").AddComponent<platform::Animator>();
    animator->setController(figure());
    boost = &scene.createObject("Boost").AddComponent<Boost>();
    boost->playerAnimator = animator;
    boost->counterText = &scene.createObject("Countdown").AddComponent<platform::Label>();
    boost->prestoCountTxt = &scene.createObject("Stock").AddComponent<platform::Label>();
    tutorial = std::make_unique<fakes::Tutorial>(deckguard::BattleContext::of(engine.scene()));
    tutorial->thirdShown = [this] { return hintShown; };
    tutorial->closeBoostTutorial = [this] { hintShown = false; };
    tutorial->checkScreens = [this] { return !blockingHint; };
  }
  ~BoostWorld() {
    // The fake tutorial was built on the engine's battle context, so it goes while the engine
    // still exists. The store is detached here because the member it points to is destroyed right
    // after this body.
    tutorial.reset();
    ProgressStore::attach(nullptr);
  }
  // The tutorial's callbacks capture this, and ProgressStore is given the address of a member, so
  // a copy would still refer to the first world.
  BoostWorld(const BoostWorld&) = delete;
  BoostWorld& operator=(const BoostWorld&) = delete;

  void step(double seconds) { engine.run(seconds, kFrame); }
  float reloadSpeed() const { return animator->GetFloat("ReloadSpeed"); }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::Animator* animator = nullptr;
  Boost* boost = nullptr;
  std::unique_ptr<fakes::Tutorial> tutorial;
  bool hintShown = false;
  // Reaches the boost inverted, through checkScreens: true here makes that callback return false,
  // which holds the countdown.
  bool blockingHint = false;
};

TEST(Boost, TheBaseReloadSpeedFollowsTheShotgunsLevel) {
  struct Case {
    int level;
    float speed;
  };
  // Levels 3 to 7 gain a tenth per level above 2, so level 5 gives 1 + 3 * 0.1 = 1.3. Levels 1, 2
  // and 8 give the plain speed of 1.
  for (const Case c : {Case{1, 1.f}, Case{2, 1.f}, Case{3, 1.1f}, Case{4, 1.2f}, Case{5, 1.3f}, Case{6, 1.4f},
                       Case{7, 1.5f}, Case{8, 1.f}}) {
    SCOPED_TRACE(c.level);
    BoostWorld world(c.level);
    world.step(0.05);
    EXPECT_FLOAT_EQ(world.boost->reloadSpeed, c.speed);
    EXPECT_FLOAT_EQ(world.reloadSpeed(), c.speed);
  }
}

TEST(Boost, APressIsRefusedWithoutTheTutorialDoneOrWhileOneRuns) {
  {
    // The inner block destroys this world before the next one is built; otherwise both would share
    // the one static ProgressStore attachment.
    BoostWorld early(1, 1, 3);
    early.step(0.05);
    early.boost->TurnonPresto();
    EXPECT_FALSE(early.boost->isPrestoStart) << "\"BoostTutorial\" 1 refuses even with boosts in stock";
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalBoost), 3);
  }

  BoostWorld world;
  world.step(0.05);
  world.boost->TurnonPresto();
  ASSERT_TRUE(world.boost->isPrestoStart);
  EXPECT_FLOAT_EQ(world.reloadSpeed(), 2.5f);
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalBoost), 2);
  world.boost->TurnonPresto();
  EXPECT_EQ(ProgressStore::GetInt(keys::TotalBoost), 2) << "a second press spends nothing";
  EXPECT_EQ(world.boost->prestoCountTxt->text(), "2");
}

TEST(Boost, APressDuringTheHintEndsTheTutorialAndStartsTheBoost) {
  // Same tutorial value and stock as the refused press in the test above; the hint on screen is
  // what makes this press count.
  BoostWorld world(1, 1, 3);
  world.hintShown = true;
  world.step(0.05);
  world.boost->TurnonPresto();
  EXPECT_FALSE(world.hintShown);
  EXPECT_EQ(ProgressStore::GetInt(keys::BoostTutorial), 2);
  EXPECT_TRUE(world.boost->isPrestoStart);
}

// The label is white, turns yellow below 20 s and red below 10 s; the boost ends with half a
// second left. The collect and dynamite hints hold the countdown.
TEST(Boost, TheCountdownChangesColourAndEndsAtHalfASecond) {
  // Level 4 has a base speed of 1.2, so the last check can tell a return to the base from a plain
  // reset to 1.
  BoostWorld world(4);
  world.step(0.05);
  world.boost->TurnonPresto();
  const auto colour = [&] { return world.boost->counterText->color; };
  EXPECT_EQ(colour().g, Boost::kWhite.g);
  world.boost->PrestoModule(20.2f);  // 19.8 left
  EXPECT_EQ(colour().b, Boost::kYellow.b);
  EXPECT_TRUE(world.boost->isYellow);
  world.boost->PrestoModule(9.7f);  // 10.1 left
  EXPECT_FALSE(world.boost->isRed);
  world.boost->PrestoModule(0.2f);  // 9.9 left
  EXPECT_TRUE(world.boost->isRed);
  EXPECT_EQ(colour().g, Boost::kRed.g);

  world.blockingHint = true;
  // Time passes through the engine here, not through a direct call. Without the hold, three
  // seconds would leave 6.9.
  world.step(3.0);
  EXPECT_NEAR(world.boost->totalTime, 9.9f, 1e-3f) << "held while the hint shows";
  world.blockingHint = false;
  world.boost->PrestoModule(9.39f);  // 0.51 left
  EXPECT_TRUE(world.boost->isPrestoStart);
  // 0.51 - 0.02 leaves 0.49, just under the half second at which the boost ends; totalTime then
  // goes back to the full 40.
  world.boost->PrestoModule(0.02f);
  EXPECT_FALSE(world.boost->isPrestoStart);
  EXPECT_FLOAT_EQ(world.boost->totalTime, 40.f);
  EXPECT_FALSE(world.boost->counterText->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(world.reloadSpeed(), 1.2f);
}

}  // namespace
