// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "context/BattleContext.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"

using deckguard::MonsterController;
using Types = MonsterController::MonsterTypes;

namespace {

// One 60 Hz tick: each test steps the engine by it once, and that single step is enough for the
// monster's setup to run.
constexpr double kFrame = 1.0 / 60.0;

// Builds a monster by hand with two figures under its root: a picture holding Body (order 10) with
// Eye (36) nested inside it, and a skeleton holding Bones (99). The three orders differ so that a
// test can tell an order that was added to from one that was replaced. Tests change the monster
// after construction and before the first step.
struct MonsterRig {
  MonsterRig() {
    platform::ProgressStore::attach(&store);
    platform::Scene& scene = engine.scene();
    // The scope lasts until the constructor returns, so the health, speed and figure pointers are
    // all set inside it.
    platform::Scene::BuildScope scope(scene);
    auto& root = scene.createObject("Monster");
    monster = &root.AddComponent<MonsterController>();
    monster->setHealth(80.f);
    monster->setSpeed(1.5f);
    auto& picture = scene.createObject("Picture", &root);
    body = part(picture, "Body", 10);
    eye = part(body->gameObject(), "Eye", 36);  // nested: hangs from the body
    monster->monsterSprite = &picture;
    auto& skeleton = scene.createObject("Skeleton", &root);
    bones = part(skeleton, "Bones", 99);
    monster->monsterSkeleton = &skeleton;
    monster->skeletonPicture = &bones->gameObject();
  }
  // This body runs before the members are destroyed, so the static ProgressStore lets go of the
  // store while it still exists.
  ~MonsterRig() { platform::ProgressStore::attach(nullptr); }
  MonsterRig(const MonsterRig&) = delete;
  MonsterRig& operator=(const MonsterRig&) = delete;

  platform::SpriteRenderer* part(platform::GameObject& parent, const char* name, int order) {
    auto& r = engine.scene().createObject(name, &parent).AddComponent<platform::SpriteRenderer>();
    r.setSortingLayer("MonsterLayer1");
    r.setSortingOrder(order);
    return &r;
  }

  // Declared before the engine, so it is destroyed after it.
  platform::KeyValueStore store;
  platform::Engine engine;
  MonsterController* monster = nullptr;
  platform::SpriteRenderer *body = nullptr, *eye = nullptr, *bones = nullptr;
};

}  // namespace

TEST(MonsterSetup, EveryPicturePartMovesToTheGivenLayerAndOrder) {
  MonsterRig s;
  // The 30 is added to the picture parts' own orders, 10 + 30 = 40 and 36 + 30 = 66, which keeps
  // the eye in front of the body.
  s.monster->setSortingLayer("MonsterLayer4", 30);
  s.engine.step(kFrame);
  EXPECT_EQ(s.body->sortingLayerName(), "MonsterLayer4");
  EXPECT_EQ(s.body->sortingOrder(), 40);
  EXPECT_EQ(s.eye->sortingLayerName(), "MonsterLayer4") << "nested parts go with their figure";
  EXPECT_EQ(s.eye->sortingOrder(), 66);
  EXPECT_EQ(s.bones->sortingLayerName(), "MonsterLayer4");
  EXPECT_EQ(s.bones->sortingOrder(), 30) << "the skeleton takes the order itself";
}

TEST(MonsterSetup, ReadsItsBattleValuesWhenFirstActive) {
  MonsterRig s;
  deckguard::BattleContext& battle = deckguard::BattleContext::of(s.engine.scene());
  // Set to true beforehand so that the false below can only come from the monster's setup.
  battle.levelEnded = true;
  platform::ProgressStore::SetInt("Defence5Damage", 60);
  s.monster->monsterType = Types::BossScorpian;
  s.engine.step(kFrame);
  EXPECT_FALSE(battle.levelEnded);
  EXPECT_FLOAT_EQ(s.monster->fullHealth(), 80.f);
  EXPECT_TRUE(s.monster->bossDialoguePending());
  EXPECT_FLOAT_EQ(s.monster->templateHealth(), 80.f);
  EXPECT_EQ(s.monster->skullDamage(), 10);
  EXPECT_EQ(s.monster->tarShare(), 60);
  EXPECT_FLOAT_EQ(s.monster->startSpeed(), 1.5f);
  EXPECT_TRUE(platform::ProgressStore::GetBool("Sound")) << "the switch is created on";
}

TEST(MonsterSetup, ASplitTwinsCopyCountsAHundredAsFullHealth) {
  MonsterRig s;
  // Must come before the first step, because full health is settled there: the rig's health is 80,
  // yet the copy reports 100.
  s.monster->becomeTwinCopy();
  s.engine.step(kFrame);
  EXPECT_FLOAT_EQ(s.monster->fullHealth(), 100.f);
  EXPECT_FALSE(s.monster->bossDialoguePending());
}

TEST(MonsterSetup, KindNamesRoundTrip) {
  for (int t = 0; t < MonsterController::kMonsterTypeCount; ++t) {
    const auto type = static_cast<Types>(t);
    EXPECT_EQ(MonsterController::monsterTypeFromName(MonsterController::monsterTypeName(type)), type);
  }
  // An unknown name gives an empty optional rather than some default kind.
  EXPECT_FALSE(MonsterController::monsterTypeFromName("Scorpion").has_value()) << "the kind is spelt Scorpian";
  int bosses = 0;
  for (int t = 0; t < MonsterController::kMonsterTypeCount; ++t)
    bosses += MonsterController::isBoss(static_cast<Types>(t));
  EXPECT_EQ(bosses, 3);
}
