// SPDX-License-Identifier: MIT
// The monster templates as the game builds them from content/: every kind's tree, its state
// machine bound to its figure, and the animation events its rules rely on.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/MonsterCatalog.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "foundation/ContentRoot.h"
#include "foundation/ProgressKeys.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterCoinText.h"
#include "monsters/MonsterController.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SleepyMushroomWaking.h"
#include "monsters/SpiderDoctorRules.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossRules.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "screens/MonsterTemplates.h"
#include "screens/Screens.h"

using deckguard::MonsterController;
using deckguard::WaveSpawner;
using platform::GameObject;
using platform::ProgressStore;
using Types = MonsterController::MonsterTypes;

namespace {

// Every wait in these tests advances in frames of this length, so step(0.05) is three frames and
// step(1.0) is sixty.
constexpr double kFrame = 1.0 / 60.0;

// The game's systems and content, a spawner with the to-and-fro points and a sturdy ship.
struct Content {
  // The store is attached before the first ProgressStore write, and both tutorial flags stand
  // before the systems are installed. registerContent() comes ahead of everything a test does,
  // because spawn() instantiates each kind by its name.
  Content() {
    ProgressStore::attach(&store);
    ProgressStore::SetInt(deckguard::keys::TuT, 1);
    ProgressStore::SetInt(deckguard::keys::DynamiteTutorial, 1);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    scene.createObject("StartPoints").setTag("StartPoints");
    for (int i = 0; i < 3; ++i) {
      auto& t = scene.createObject("TnF" + std::to_string(i));
      // The x values come out as 4, 1 and -2, all at the same height, so point 0 is the rightmost
      // one.
      t.transform().setPosition({4.f - 3.f * static_cast<float>(i), -1.4f, 0.f});
      tnf.push_back(&t.transform());
    }
    end = &scene.createObject("End");
    end->transform().setPosition({-4.3f, 0.f, 0.f});
    ship = &scene.createObject("Ship").AddComponent<deckguard::Ship>();
    // A float holds whole numbers of this size exactly, so taking a whole blow off leaves an exact
    // result that tests may compare without a tolerance.
    ship->health = 1e6f;
    scene.createObject("Spawner").AddComponent<WaveSpawner>();
    battle().field.toAndFroPoints = tnf;
    // Spit points in front of the ship, for the throws.
    for (int i = 0; i < 10; ++i) {
      auto& p = scene.createObject("Spit" + std::to_string(i));
      // The ten points run down one vertical line from y = 1.5 to 1.5 - 0.4 * 9 = -2.1.
      p.transform().setPosition({-5.f, 1.5f - 0.4f * static_cast<float>(i), 0.f});
      battle().field.spitPoints.push_back(&p.transform());
    }
  }
  // The body runs before any member is destroyed, so ProgressStore lets go of the store while it
  // still exists.
  ~Content() { ProgressStore::attach(nullptr); }
  // A copy would hold pointers into the first object's scene, and its destructor would detach the
  // store that the first one still uses.
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  // Does by hand what a monster needs in order to take part without a wave: its end point, its
  // sorting layer and its entry in the battle's monster list. The reference holds only until the
  // monster is removed, so tests that outlive it keep a Ref.
  MonsterController& spawn(Types kind, platform::Vec3 at = {6.f, 0.f, 0.f}) {
    GameObject& o = platform::Instantiate(std::string(MonsterController::monsterTypeName(kind)), at);
    auto* m = o.GetComponent<MonsterController>();
    EXPECT_NE(m, nullptr);
    m->EndPoint(&end->transform());
    m->setSortingLayer("MonsterLayer2", m->sortingOrder());
    battle().monsters.emplace_back(*m);
    return *m;
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  platform::NullAudioBackend& audio() { return *platform::AudioSystem::current()->nullBackend(); }
  // The condition is tested before the first frame, so one that already holds costs no time. The
  // limit counts on Time::time, so the game clock has to run. The result is the condition's last
  // state, which tells success from running out of time.
  template <class F>
  bool stepUntil(F done, double limit) {
    const double start = platform::Time::time;
    while (!done() && platform::Time::time - start < limit) engine.step(kFrame);
    return done();
  }

  // Declared ahead of the engine and therefore destroyed after it, as members go in reverse order.
  platform::KeyValueStore store;
  platform::Engine engine;
  std::vector<platform::Transform*> tnf;
  GameObject* end = nullptr;
  deckguard::Ship* ship = nullptr;
};

}  // namespace

TEST(MonsterTemplates, EveryKindBuildsItsTreeAndBindsItsStateMachineToItsFigure) {
  // Created before the world, so that it also catches what is logged while the content is
  // registered and the monsters are built.
  platform::LogCapture log;
  Content world;
  // The cast relies on the kinds being numbered without gaps from 0, and a new kind is covered as
  // soon as the count includes it.
  for (int k = 0; k < MonsterController::kMonsterTypeCount; ++k) {
    const auto kind = static_cast<Types>(k);
    SCOPED_TRACE(std::string(MonsterController::monsterTypeName(kind)));
    MonsterController& m = world.spawn(kind);
    EXPECT_EQ(m.monsterType, kind);
    EXPECT_EQ(m.gameObject().tag(), "Monster");
    ASSERT_NE(m.animator(), nullptr);
    EXPECT_NE(m.animator()->controller(), nullptr);
    EXPECT_TRUE(m.animator()->keepStateOnDisable);
    // The order of children matters: the figure must be child 0 of the root, and the checks below
    // reach sprites by index as well.
    EXPECT_EQ(m.monsterSprite, &m.gameObject().transform().GetChild(0).gameObject());
    // The spawner layers flyers and spiders by the first sprite of the first child.
    EXPECT_NE(m.monsterSprite->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>(), nullptr);
    EXPECT_GE(m.monsterSprite->transform().childCount(), 2);
    ASSERT_NE(m.healthBar, nullptr);
    EXPECT_NE(m.healthBar->transform().GetChild(0).GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>(),
              nullptr);
    EXPECT_NE(m.healthBarAnimator(), nullptr);
    EXPECT_NE(m.audioSource(), nullptr);
    EXPECT_NE(m.walkSfx_clip, nullptr);
    EXPECT_NE(m.attackSfx_clip, nullptr);
    ASSERT_FALSE(m.deathSfx_clip.empty());
    for (const auto* clip : m.deathSfx_clip) EXPECT_NE(clip, nullptr);
    auto* trigger = m.gameObject().GetComponent<platform::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // Comparing two conditions checks both directions: a flyer needs a path follower and no
    // ripples, a kind that doesn't fly needs ripples and no follower.
    EXPECT_EQ(m.flyingMonster, m.gameObject().GetComponent<platform::PathFollower>() != nullptr);
    EXPECT_EQ(m.flyingMonster, m.movingRipples == nullptr);
    EXPECT_FALSE(m.monsterSkeleton->activeSelf());
    EXPECT_FALSE(m.fireFlameEffect->activeSelf());
  }
  // Twelve frames run before the log is read, so complaints from the first updates count along
  // with those from building.
  world.step(0.2);
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("animations/"), std::string::npos) << line;
    EXPECT_EQ(line.find("monster template"), std::string::npos) << line;
  }
}

// The kinds without a rule of their own take the default attack: they reach the ship and
// hurt it with their attack power every second (the floating electric eye among them).
TEST(MonsterTemplates, KindsWithoutTheirOwnRulesReachTheShipAndHurtIt) {
  for (const Types kind : {Types::Crocodile, Types::FemaleBale, Types::MushroomBubbly, Types::ElectricEye}) {
    SCOPED_TRACE(std::string(MonsterController::monsterTypeName(kind)));
    // Each kind gets a fresh world, so no earlier monster's blows are part of the difference
    // measured below.
    Content world;
    MonsterController& m = world.spawn(kind, {-3.f, 0.f, 0.f});
    EXPECT_FALSE(m.flyingMonster);
    const float before = world.ship->health;
    // The wait ends in the very frame of the first blow, so the loss is one attack power. The
    // second that follows must add exactly one more: with an attack power of 10 the loss reads 10,
    // then 20.
    ASSERT_TRUE(world.stepUntil([&] { return world.ship->health < before; }, 10.0)) << "it never hurt the ship";
    EXPECT_TRUE(m.isAttacking());
    EXPECT_FLOAT_EQ(before - world.ship->health, static_cast<float>(m.attackPower));
    world.step(1.0);
    EXPECT_FLOAT_EQ(before - world.ship->health, 2.f * static_cast<float>(m.attackPower)) << "one blow a second";
  }
}

TEST(MonsterTemplates, TheBossTreeHasAtLeastTwoDeathSoundsAndTheCoinTextShowsTheValue) {
  Content world;
  MonsterController& tree = world.spawn(Types::BossMushTree);
  EXPECT_GE(tree.deathSfx_clip.size(), 2u);
  world.step(0.05);
  EXPECT_EQ(tree.coinScoreText->GetComponent<deckguard::MonsterCoinText>()->text(),
            "+" + std::to_string(tree.monsterValue));
}

TEST(MonsterTemplates, EveryKindsDeathAnimationEndsWithItsRemoval) {
  Content world;
  for (int k = 0; k < MonsterController::kMonsterTypeCount; ++k) {
    const auto kind = static_cast<Types>(k);
    SCOPED_TRACE(std::string(MonsterController::monsterTypeName(kind)));
    MonsterController& m = world.spawn(kind);
    world.step(0.1);
    // The Ref turns false once the object is destroyed, which is how the wait below sees the
    // removal. The plain reference m can't show that and must not be used afterwards.
    platform::Ref<GameObject> object(m.gameObject());
    m.DamageMonster(1000000, -1);
    world.step(0.05);
    // Flying kinds have no ripples, so this check is passed over for them.
    if (m.movingRipples != nullptr) {
      EXPECT_FALSE(m.movingRipples->activeSelf());  // the death switches them off
      EXPECT_TRUE(m.deathRipple->activeSelf());
    }
    EXPECT_TRUE(world.stepUntil([&] { return !object; }, 3.0));
  }
  // The removals must also have taken each monster out of the battle's list, to which spawn() had
  // added it.
  EXPECT_TRUE(world.battle().monsters.empty());
}

TEST(MonsterTemplates, TheHedgehogsBlastEndsWithItsRemoval) {
  Content world;
  MonsterController& hedgehog = world.spawn(Types::Hedgehog, {-4.2f, 0.f, 0.f});
  // Read now, because the hedgehog is gone by the time the loss is checked.
  const float blow = static_cast<float>(hedgehog.attackPower);  // its one blow: the template's attack
  ASSERT_GT(blow, 0.f);
  platform::Ref<GameObject> object(hedgehog.gameObject());
  EXPECT_TRUE(world.stepUntil([&] { return !object; }, 3.0));
  // The exact comparison allows one blow only; a second would leave 1e6 - 2 * blow.
  EXPECT_EQ(world.ship->health, 1e6f - blow);
}

TEST(MonsterTemplates, TheSpecialKindsAnimationsReachTheirComponentsAtTheirFrames) {
  Content world;
  deckguard::SoundManager::create(world.engine.scene());  // the spider's sounds go through it
  MonsterController& tree = world.spawn(Types::BossMushTree, {-4.2f, 0.f, 0.f});
  const auto* bubbles = tree.gameObject().GetComponent<deckguard::TreeBossBubbles>();
  ASSERT_NE(bubbles, nullptr);
  MonsterController& mushroom = world.spawn(Types::MushroomSleepy);
  MonsterController& weber = world.spawn(Types::SpiderWeber, {3.f, -0.76f, 0.f});
  // The count is a running total, so the waits below look for 1 after the set-up and 2 after the
  // landing.
  const auto walkSounds = [&] {
    return weber.walkSfx_clip != nullptr ? world.audio().count(weber.walkSfx_clip->name(), "GameEffects") : 0;
  };
  ASSERT_TRUE(world.stepUntil([&] { return walkSounds() == 1; }, 1.0)) << "a standing spider's sound at its set-up";

  // The first slam at its stop hurts the ship; its idle frames have come.
  EXPECT_TRUE(world.stepUntil([&] { return world.ship->health < 1e6f; }, 3.0));
  EXPECT_FALSE(tree.rulesAs<deckguard::TreeBossRules>()->firstIdlePending());
  // With 100 health this takes 70 and leaves 30, below the third at which it wakes.
  mushroom.DamageMonster(static_cast<int>(mushroom.health() * 0.7f), -1);  // under a third left: it wakes
  // Taken after the blow but before another frame, since the blow only starts the waking and the
  // speed rises at its end.
  const float sleepy = mushroom.speed();
  EXPECT_TRUE(world.stepUntil([&] { return mushroom.speed() > sleepy; }, 2.0)) << "the end of its waking";
  EXPECT_FLOAT_EQ(mushroom.speed(), sleepy + deckguard::SleepyMushroomRules::kAwakeSpeedUp);
  EXPECT_TRUE(world.stepUntil([&] { return walkSounds() == 2; }, 8.0)) << "the spider took off and landed";

  tree.DamageMonster(static_cast<int>(tree.health() * 0.5f), -1);  // its first phase
  EXPECT_TRUE(world.stepUntil([&] { return tree.rulesAs<deckguard::TreeBossRules>()->sentToSecondStop(); }, 2.0))
      << "the end of Death_First walks it on";
  // Both triggers are set by hand, so the spit frame comes without waiting for the tree to walk to
  // its second stop.
  tree.animator()->SetTrigger("Idle2");
  tree.animator()->SetTrigger("Attack_Spit");
  EXPECT_TRUE(world.stepUntil([&] { return static_cast<bool>(bubbles->lastSpit); }, 3.0)) << "its spit frame";
}

TEST(MonsterTemplates, TheToAndFroBaleWalksOnWhenItsSpoutEnds) {
  Content world;
  // It starts half a unit to the right of point 0, so its first walk is short. mayMove() turning
  // false marks the arrival, and turning true again marks the end of the attack, which here comes
  // from the animation itself and not from a call by the test.
  MonsterController& bale = world.spawn(Types::MaleBale, {4.5f, -1.4f, 0.f});
  ASSERT_TRUE(bale.to_and_FroMonster);
  EXPECT_TRUE(world.stepUntil([&] { return !bale.mayMove(); }, 5.0));
  EXPECT_TRUE(world.stepUntil([&] { return bale.mayMove(); }, 3.0));
  EXPECT_NE(bale.pacingTarget(), world.tnf[0]);
}

TEST(MonsterTemplates, TheSpiderDoctorsAnimationRunsItsHealingPass) {
  Content world;
  MonsterController& patient = world.spawn(Types::Crocodile);
  MonsterController& doctor = world.spawn(Types::SpiderDoctor, {3.f, -0.76f, 0.f});
  world.step(0.1);
  // The wound has to be there before the healing pass, so that the doctor finds a patient to
  // count.
  patient.DamageMonster(10, -1);
  EXPECT_TRUE(
      world.stepUntil([&] { return doctor.rulesAs<deckguard::SpiderDoctorRules>()->patientQuantity() > 0; }, 8.0));
  // Checked in the same frame in which the patient was counted, so the pass must heal fully and at
  // once.
  EXPECT_EQ(patient.health(), patient.fullHealth());
}
