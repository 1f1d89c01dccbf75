// SPDX-License-Identifier: MIT
// The battle tutorials' own rules: shooting practice holding the first wave of level 1, the
// hints shown and hidden by the tutorial's operations, the HUD's pop and the tap-to-collect
// hint's late pictures.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "presentation/PopupAnimation.h"
#include "presentation/TapToCollectHint.h"
#include "presentation/TutorialManager.h"

namespace {

using deckguard::TutorialManager;
using platform::GameObject;
using platform::ProgressStore;

constexpr double kFrame = 1.0 / 60.0;

struct TutorialWorld {
  explicit TutorialWorld(int level, int targets = 3) {
    ProgressStore::attach(&store);
    deckguard::Services::get().level.levelNumber = level;
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    for (int i = 0; i < targets; ++i) targetObjects.push_back(&scene.createObject(fmt::format("Target{}", i)));
    manager = &scene.createObject("Tutorial").AddComponent<TutorialManager>();
    for (GameObject* t : targetObjects) manager->practiceTargets.emplace_back(*t);
    manager->shootingHint = &scene.createObject("first_Tutorial");
    manager->shootingHintPointer = &scene.createObject("Pointer", manager->shootingHint);
    manager->giftBoxHint = &scene.createObject("boxCollectTutorial");
    manager->giftBoxHintPointer = &scene.createObject("Pointer", manager->giftBoxHint);
    manager->giftBoxHint->SetActive(false);
    manager->dynamiteHint = &scene.createObject("second_Tutorial");
    manager->dynamiteHint->SetActive(false);
    manager->boostHint = &scene.createObject("third_Tutorial");
    manager->boostHint->SetActive(false);
    manager->releaseSpawner = [this] { ++releases; };
  }
  ~TutorialWorld() { ProgressStore::attach(nullptr); }
  TutorialWorld(const TutorialWorld&) = delete;
  TutorialWorld& operator=(const TutorialWorld&) = delete;

  void step(double seconds) { engine.run(seconds, kFrame); }
  // A projectile hit target `i`: it leaves the list and is hidden.
  void hit(int i) {
    manager->removeTutorialObject(*targetObjects[static_cast<std::size_t>(i)]);
    targetObjects[static_cast<std::size_t>(i)]->SetActive(false);
  }
  bool pointerShown() const { return manager->shootingHintPointer->activeSelf(); }

  platform::KeyValueStore store;
  platform::Engine engine;
  std::vector<GameObject*> targetObjects;
  TutorialManager* manager = nullptr;
  int releases = 0;
  bool fireLocked() { return deckguard::BattleContext::of(engine.scene()).fireLocked; }
};

// On level 1 the first wave waits until every target is hit; the hand goes once two are left.
TEST(ShootingPractice, HoldsTheFirstWaveUntilEveryTargetIsHit) {
  TutorialWorld world(1);
  world.step(3.0);
  EXPECT_EQ(world.releases, 0);
  EXPECT_FALSE(world.manager->gameStarted());
  EXPECT_TRUE(TutorialManager::shown(world.manager->shootingHint));
  EXPECT_TRUE(world.pointerShown());
  world.hit(0);
  world.step(0.1);
  EXPECT_FALSE(world.pointerShown()) << "two targets left";
  world.hit(1);
  world.step(1.0);
  EXPECT_EQ(world.releases, 0);
  world.hit(2);
  world.step(0.1);
  EXPECT_GE(world.releases, 1);
  EXPECT_TRUE(world.manager->gameStarted());
  EXPECT_TRUE(world.manager->practiceOver);
  EXPECT_FALSE(TutorialManager::shown(world.manager->shootingHint));
  const int released = world.releases;
  world.step(1.0);
  EXPECT_EQ(world.releases, released) << "released once the practice ended, not every frame";
}

TEST(ShootingPractice, ALevelOneWithoutTargetsBeginsAtOnceAndOtherLevelsHideThePractice) {
  {
    TutorialWorld world(1, 0);
    world.step(0.05);
    EXPECT_GE(world.releases, 1);
    EXPECT_TRUE(world.manager->gameStarted());
  }
  {
    TutorialWorld world(2);
    world.step(0.5);
    EXPECT_EQ(world.releases, 0) << "the objectives release other levels";
    EXPECT_FALSE(TutorialManager::shown(world.manager->shootingHint));
    for (GameObject* t : world.targetObjects) EXPECT_FALSE(t->activeSelf());
  }
}

// The collect hint: with the fire lock during the dynamite tutorial, its pointer a second
// later; a parked box comes out with the collect hint when the boost hint closes; a monster
// death releases the fire lock and hides the dynamite hint.
TEST(TutorialHints, TheOperationsShowAndHideTheirHints) {
  TutorialWorld world(2);
  world.step(0.1);
  world.manager->Show_BoxCollectTut();
  EXPECT_TRUE(world.fireLocked());
  EXPECT_TRUE(TutorialManager::shown(world.manager->giftBoxHint));
  GameObject& pointer = *world.manager->giftBoxHintPointer;
  EXPECT_FALSE(pointer.activeSelf());
  world.step(1.1);
  EXPECT_TRUE(pointer.activeSelf());
  EXPECT_FALSE(world.manager->CheckScreens()) << "the collect hint holds the boost's countdown";
  world.manager->DisableDynamite();
  EXPECT_TRUE(world.manager->CheckScreens());

  GameObject& box = world.engine.scene().createObject("Box");
  world.manager->boostHint->SetActive(true);
  world.manager->AssignGiftBox(box);
  EXPECT_FALSE(box.activeSelf());
  world.manager->CloseBoostTutorial();
  EXPECT_FALSE(TutorialManager::shown(world.manager->boostHint));
  EXPECT_TRUE(box.activeSelf());
  EXPECT_TRUE(TutorialManager::shown(world.manager->giftBoxHint));

  world.manager->StartDynamiteTutorial();  // the box collected: its hint goes
  world.manager->StartDynamiteTutorial1();
  EXPECT_TRUE(TutorialManager::shown(world.manager->dynamiteHint));
  world.manager->DisableAnimations();
  EXPECT_FALSE(TutorialManager::shown(world.manager->dynamiteHint));
  EXPECT_FALSE(world.fireLocked());

  world.manager->StartDynamiteTutorial1();
  world.manager->EndDragAnimations();
  EXPECT_FALSE(TutorialManager::shown(world.manager->dynamiteHint));
  EXPECT_EQ(ProgressStore::GetInt(deckguard::keys::DynamiteTutorial), 1);
}

// One element pops at a time: it swells to 1.35 times its size and shrinks back; a request
// for a second element meanwhile is ignored.
TEST(PopupAnimation, OneElementPopsAtATime) {
  TutorialWorld world(3, 0);
  auto& popup = world.engine.scene().createObject("Popup").AddComponent<deckguard::PopupAnimation>();
  GameObject& coins = world.engine.scene().createObject("Coins");
  GameObject& button = world.engine.scene().createObject("Button");
  world.step(0.05);
  popup.PopupEffect(coins);
  popup.PopupEffect(button);
  float largest = 0.f;
  for (int i = 0; i < 30; ++i) {
    world.step(kFrame);
    largest = std::max(largest, coins.transform().localScale().x);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.f);
  }
  EXPECT_GE(largest, 1.3f);
  EXPECT_LE(largest, 1.35f + 0.05f);
  EXPECT_FALSE(popup.isEffect);
  EXPECT_FLOAT_EQ(coins.transform().localScale().x, 1.f);
}

TEST(TapToCollectHint, ItsPicturesComeOneAndAHalfSecondsLate) {
  TutorialWorld world(3, 0);
  platform::Scene& scene = world.engine.scene();
  GameObject& hint = scene.createObject("Hint");
  GameObject& hand = scene.createObject("Hand", &hint);
  hint.SetActive(false);
  hint.AddComponent<deckguard::TapToCollectHint>();
  world.step(0.05);
  hint.SetActive(true);
  EXPECT_FALSE(hand.activeSelf());
  world.step(1.4);
  EXPECT_FALSE(hand.activeSelf());
  world.step(0.2);
  EXPECT_TRUE(hand.activeSelf());
}

}  // namespace
