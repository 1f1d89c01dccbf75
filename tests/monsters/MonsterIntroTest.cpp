// SPDX-License-Identifier: MIT
// The new-monster panel and the player's dialogue: when they come, what they show, the stopped
// clock and the fire lock, and the three reminders.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/BattleContext.h"
#include "context/FakeParts.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterIntro.h"
#include "monsters/MonsterIntroSlides.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Label.h"

namespace {

using deckguard::MonsterController;
using deckguard::MonsterIntro;
using deckguard::MonsterIntroSlides;
using platform::GameObject;
using platform::ProgressStore;
using Types = MonsterController::MonsterTypes;

constexpr double kFrame = 1.0 / 60.0;

class IntroWorld {
 public:
  IntroWorld() {
    ProgressStore::attach(&store);
    ProgressStore::SetInt(deckguard::keys::TuT, 1);
    platform::Time::timeScale = 1.f;
    engine.addSystem<platform::TweenSystem>();
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    intro = &scene.createObject("Intro").AddComponent<MonsterIntro>();
    // The monster panel: its box, the bubble (first child) and a picture per kind 1..19.
    monsterScreen = &screen(scene, "NewMonsterScreen", false);
    GameObject& pictures = scene.createObject("Pictures", &slides(monsterScreen).gameObject());
    for (int k = 1; k < MonsterController::kMonsterTypeCount; ++k)
      intro->monsterPictures.push_back(&scene.createObject(fmt::format("Kind{}", k), &pictures));
    playerScreen = &screen(scene, "PlayerDialogueScreen", true);
    intro->newMonsterScreen = monsterScreen;
    intro->playerDialogueScreen = playerScreen;
    intro->monsterSlides = &slides(monsterScreen);
    intro->playerSlides = &slides(playerScreen);
    intro->links.objectivesShown = [this] { return objectives; };
    intro->links.totalDeadMonsters = [this] { return dead; };
    intro->links.numberOfAllMonsters = [this] { return all; };
    deckguard::Services::get().level.levelNumber = 3;
  }
  ~IntroWorld() {
    platform::Time::timeScale = 1.f;
    ProgressStore::attach(nullptr);
  }
  IntroWorld(const IntroWorld&) = delete;
  IntroWorld& operator=(const IntroWorld&) = delete;

  // A monster of `kind` in the live list (inactive: only its kind and freezing matter).
  MonsterController& monster(Types kind) {
    GameObject& o = engine.scene().createObject("Monster");
    auto& m = o.AddComponent<MonsterController>();
    m.monsterType = kind;
    m.uniqueID = fmt::format("{:02}", static_cast<int>(kind));
    o.SetActive(false);
    battle().monsters.emplace_back(m);
    return m;
  }

  void step(double seconds) { engine.run(seconds, kFrame); }
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  bool fireLocked() { return battle().fireLocked; }
  void setLevel(int level) { deckguard::Services::get().level.levelNumber = level; }
  bool shown(const GameObject* screen) const { return screen->activeSelf(); }
  MonsterIntroSlides& slides(GameObject* screen) { return *screen->GetComponentInChildren<MonsterIntroSlides>(true); }
  int pictureShown() {
    int shownAt = -1;
    for (int i = 0; i < static_cast<int>(intro->monsterPictures.size()); ++i) {
      if (intro->monsterPictures[static_cast<std::size_t>(i)]->activeSelf()) {
        EXPECT_EQ(shownAt, -1) << "one picture only";
        shownAt = i;
      }
    }
    return shownAt;
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  MonsterIntro* intro = nullptr;
  GameObject* monsterScreen = nullptr;
  GameObject* playerScreen = nullptr;
  bool objectives = false;
  std::int32_t dead = 0, all = 10;

 private:
  GameObject& screen(platform::Scene& scene, const char* name, bool player) {
    GameObject& root = scene.createObject(name);
    GameObject& box = scene.createObject("Box", &root);
    GameObject& bubble = scene.createObject("Bubble", &box);
    auto& slides = box.AddComponent<MonsterIntroSlides>();
    slides.target = &bubble;
    slides.intro = intro;
    slides.playerDialogue = player;
    slides.typedLabel = &scene.createObject("Text", &bubble).AddComponent<platform::Label>();
    for (int k = 1; k < MonsterController::kMonsterTypeCount; ++k)
      slides.textTobeFilled.push_back(fmt::format("kind {}", k));
    slides.playerTextTobeFilled = {"Not on my ship!"};
    slides.to = -1900.f;
    root.SetActive(false);
    return root;
  }
};

// The panel comes half a second after the request, stops the clock, freezes the monsters and
// holds the fire; after five seconds it slides out and the player's line follows; after that
// the battle runs on.
TEST(MonsterIntro, ThePanelThenThePlayersLineStopTheBattleAndTypeTheirTexts) {
  IntroWorld world;
  MonsterController& snail = world.monster(Types::Crocodile);
  world.step(0.1);
  world.intro->ShowNewMonsterAppearPanel(2, true);
  EXPECT_TRUE(world.fireLocked());
  world.step(0.3);
  EXPECT_FALSE(world.shown(world.monsterScreen));
  world.step(0.3);
  ASSERT_TRUE(world.shown(world.monsterScreen));
  EXPECT_EQ(platform::Time::timeScale, 0.f);
  EXPECT_TRUE(snail.isFrozen());
  EXPECT_TRUE(world.intro->isNewMonsterPanelActive());
  EXPECT_EQ(world.pictureShown(), 1) << "kind 2 is the second picture";
  world.step(4.0);
  EXPECT_EQ(world.slides(world.monsterScreen).typedLabel->text(), "kind 2") << "typed in full";

  world.step(1.5);  // five seconds up, half a second out
  EXPECT_FALSE(world.shown(world.monsterScreen));
  ASSERT_TRUE(world.shown(world.playerScreen));
  EXPECT_EQ(platform::Time::timeScale, 0.f) << "the clock stays stopped for the dialogue";
  world.step(5.5);
  EXPECT_FALSE(world.shown(world.playerScreen));
  EXPECT_EQ(platform::Time::timeScale, 1.f);
  EXPECT_FALSE(snail.isFrozen());
  EXPECT_FALSE(world.intro->isNewMonsterPanelActive());
  EXPECT_FALSE(world.fireLocked());
}

// A kind that arrives while the objectives are up is introduced as soon as they close,
// without a further half-second wait. Kind 0 shows the first picture and description.
TEST(MonsterIntro, AKindMetDuringTheObjectivesIsShownWhenTheyClose) {
  IntroWorld world;
  world.objectives = true;
  world.step(0.1);
  world.intro->ShowNewMonsterAppearPanel(0, false);
  world.step(1.0);
  EXPECT_TRUE(world.intro->showAfterObjective);
  EXPECT_FALSE(world.shown(world.monsterScreen));
  world.objectives = false;
  world.intro->ShowNewMonsterAppearPanel();
  EXPECT_TRUE(world.shown(world.monsterScreen)) << "at once";
  EXPECT_FALSE(world.intro->showAfterObjective);
  EXPECT_EQ(world.intro->monsterIndex, 1);
  EXPECT_EQ(world.pictureShown(), 0);
  EXPECT_EQ(world.slides(world.monsterScreen).textToType(), "kind 1");
}

// A kind met while a tutorial hint holds the battle (the gift box's, the dynamite's, the
// boost's) is introduced once the hint has gone, never over it: the two are never up together.
TEST(MonsterIntro, AKindMetDuringAHintIsShownOnceTheHintHasGone) {
  for (const char* hint : {"box", "dynamite", "boost"}) {
    SCOPED_TRACE(hint);
    IntroWorld world;
    bool shown = true;
    fakes::Tutorial tutorial(world.battle());
    const std::string which = hint;
    tutorial.boxCollectShown = [&] { return which == "box" && shown; };
    tutorial.secondShown = [&] { return which == "dynamite" && shown; };
    tutorial.thirdShown = [&] { return which == "boost" && shown; };
    MonsterController& snail = world.monster(Types::Snail);
    world.step(0.1);
    world.intro->ShowNewMonsterAppearPanel(3, true);
    world.step(3.0);
    EXPECT_FALSE(world.shown(world.monsterScreen)) << "not over the hint";
    EXPECT_FALSE(world.intro->isNewMonsterPanelActive());
    EXPECT_TRUE(snail.isFrozen()) << "the kind waits, frozen";
    EXPECT_EQ(platform::Time::timeScale, 1.f) << "the hint's battle runs on";

    shown = false;
    world.step(0.05);
    EXPECT_TRUE(world.shown(world.monsterScreen)) << "once the hint has gone";
    EXPECT_EQ(world.pictureShown(), 2);
    EXPECT_EQ(platform::Time::timeScale, 0.f);
  }
}

// The boss-losing dialogue and the ship-weak reminder share one flag: the first of them is
// the only one of the two in a battle. With two bosses the reminder asks twice; the last
// request's kind is the one shown.
TEST(MonsterIntro, TheBossAndShipRemindersShareOneFlag) {
  {
    IntroWorld world;
    world.monster(Types::BossScorpian);
    world.monster(Types::Crocodile);
    world.monster(Types::BossMushTree);
    world.step(0.1);
    world.intro->PlayerIsGettingLose();
    EXPECT_TRUE(world.intro->shownOnceInBossLevels());
    world.step(0.6);
    ASSERT_TRUE(world.shown(world.monsterScreen));
    EXPECT_EQ(world.intro->monsterIndex, 13);
    EXPECT_EQ(world.pictureShown(), 12);
  }
  {
    IntroWorld world;
    world.monster(Types::BossScorpian);
    world.step(0.1);
    world.intro->BossIsGettingLose(8);
    EXPECT_TRUE(world.shown(world.playerScreen));
    EXPECT_TRUE(world.fireLocked());
    world.intro->PlayerIsGettingLose();
    world.step(1.0);
    EXPECT_FALSE(world.shown(world.monsterScreen)) << "the ship-weak reminder does not come after the boss's";
  }
}

// The last-monster reminder comes only on odd levels from 3 but 5, at 80 % of the level's
// monsters dead (integer arithmetic), once, with the last monster of the list.
TEST(MonsterIntro, TheLastMonsterReminderLevelsAndCount) {
  for (int level = 1; level <= 13; ++level) {
    const bool expected = level == 3 || level == 7 || level == 9 || level == 11 || level == 13;
    EXPECT_EQ(MonsterIntro::lastMonsterReminderLevel(level), expected) << level;
  }
  IntroWorld world;
  world.setLevel(7);
  world.monster(Types::Snail);
  world.monster(Types::Hedgehog);
  world.step(0.1);
  world.dead = 7;
  world.intro->CheckTotalNoOfDeadMonsters();
  EXPECT_FALSE(world.intro->once);
  world.dead = 8;
  world.intro->CheckTotalNoOfDeadMonsters();
  EXPECT_TRUE(world.intro->once);
  world.step(0.6);
  EXPECT_TRUE(world.shown(world.monsterScreen));
  EXPECT_EQ(world.intro->monsterIndex, 5) << "the hedgehog, last in the list";
}

// The player's line closed by its control before the auto-close closes once; the later
// auto-close only applies its fire-lock rule.
TEST(MonsterIntro, ThePlayersLineClosedByItsControlClosesOnce) {
  IntroWorld world;
  world.monster(Types::Crocodile);
  world.step(0.1);
  world.intro->BossIsGettingLose(8);
  world.step(1.0);
  world.intro->HidePlayer();
  EXPECT_FALSE(world.fireLocked());
  world.step(0.6);
  EXPECT_FALSE(world.shown(world.playerScreen));
  EXPECT_EQ(platform::Time::timeScale, 1.f);
  // Something locks the fire again; the five seconds end: the auto-close applies its rule
  // (no snail leads: the gun is free) and closes nothing a second time.
  world.battle().fireLocked = true;
  world.playerScreen->SetActive(true);  // shown again by another line
  world.step(3.6);
  EXPECT_FALSE(world.fireLocked());
  EXPECT_TRUE(world.shown(world.playerScreen)) << "the auto-close did not close it again";
}

}  // namespace
