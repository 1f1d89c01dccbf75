// SPDX-License-Identifier: MIT
// The monsters' side of the battle tutorials: while the dynamite tutorial is due they stop
// at the line x = 5 and show the dynamite hint, until a dynamite is released; after it a
// snail that reaches the line while the player has dynamite waits for one too; the collect
// hint stops everyone while it shows.
#include <gtest/gtest.h>

#include "MonsterWorld.h"
#include "context/FakeParts.h"
#include "presentation/TutorialManager.h"

namespace {

using deckguard::TutorialManager;
using monstertest::MonsterWorld;
using monstertest::Types;
using platform::GameObject;
using platform::ProgressStore;
namespace keys = deckguard::keys;

// The tutorial manager with plain hint objects; it plugs itself into the battle context the
// monsters read. The player's dynamite comes from a stand-in of the explosive slots.
struct TutorialMonsters : MonsterWorld {
  explicit TutorialMonsters(int dynamiteTutorial) : explosives(battle()) {
    ProgressStore::SetInt(keys::TuT, 0);
    ProgressStore::SetInt(keys::DynamiteTutorial, dynamiteTutorial);
    platform::Scene& scene = engine.scene();
    tutorial = &scene.createObject("Tutorial").AddComponent<TutorialManager>();
    for (GameObject** hint : {&tutorial->dynamiteHint, &tutorial->giftBoxHint, &tutorial->boostHint}) {
      *hint = &scene.createObject("Hint");
      scene.createObject("Pointer", *hint);
      (*hint)->SetActive(false);
    }
    explosives.dynamite = [this] { return dynamites; };
  }
  bool fireLocked() { return battle().fireLocked; }

  fakes::Explosives explosives;
  TutorialManager* tutorial = nullptr;
  int dynamites = 0;
};

TEST(TutorialFreeze, MonstersStopInsideTheLineUntilADynamiteIsReleased) {
  TutorialMonsters world(0);
  auto& croc = world.spawnReady(Types::Crocodile, {7.f, 0.f, 0.f});
  world.step(20.0);
  const float x = croc.transform().position().x;
  EXPECT_LE(x, 5.f);
  EXPECT_GT(x, 4.9f) << "it stopped at the line";
  EXPECT_TRUE(croc.isFrozen());
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint));
  EXPECT_EQ(world.shipLoss(), 0.f);

  world.tutorial->EndDragAnimations();  // the drag released a dynamite
  EXPECT_FALSE(TutorialManager::shown(world.tutorial->dynamiteHint));
  auto& next = world.spawnReady(Types::Crocodile, {7.f, 0.f, 0.f});
  world.step(5.0);
  EXPECT_LT(next.transform().position().x, 4.f) << "after the dynamite tutorial a crocodile walks on";
}

TEST(TutorialFreeze, TheCollectHintStopsEveryoneAndASnailWaitsForTheDynamite) {
  TutorialMonsters world(1);
  world.dynamites = 2;
  world.tutorial->giftBoxHint->SetActive(true);
  auto& croc = world.spawnReady(Types::Crocodile, {8.f, 0.f, 0.f});
  world.step(3.0);
  EXPECT_NEAR(croc.transform().position().x, 8.f, 0.02f) << "frozen while the collect hint shows";
  EXPECT_TRUE(croc.isFrozen());
  world.tutorial->giftBoxHint->SetActive(false);
  world.step(2.0);
  EXPECT_LT(croc.transform().position().x, 7.f) << "it walks on once the hint has closed";

  auto& snail = world.spawnReady(Types::Snail, {5.6f, 0.f, 0.f});
  world.step(5.0);
  EXPECT_TRUE(snail.isFrozen());
  EXPECT_LE(snail.transform().position().x, 5.f);
  EXPECT_TRUE(TutorialManager::shown(world.tutorial->dynamiteHint));
  EXPECT_TRUE(world.fireLocked());

  // The hint goes (the dynamite was thrown elsewhere) and the last dynamite is spent: the
  // snail no longer holds the gun.
  world.tutorial->dynamiteHint->SetActive(false);
  world.step(0.5);
  EXPECT_TRUE(world.fireLocked()) << "with dynamite in stock the snail keeps the lock";
  world.dynamites = 0;
  world.step(0.5);
  EXPECT_FALSE(world.fireLocked());
}

}  // namespace
