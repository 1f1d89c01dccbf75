// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "battle/BattleState.h"
#include "battle/LevelButton.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "explosives/PowerupController.h"
#include "foundation/CurrentLevel.h"
#include "foundation/Services.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Label.h"

using deckguard::BattleState;
using deckguard::CoinCounter;
using deckguard::PowerupController;
using deckguard::Services;
using Action = BattleState::AmbientAction;

namespace {

// Frame length passed to engine.run, so a step of 0.1 s covers about six frames and the results
// don't depend on the speed of the machine.
constexpr double kFrame = 1.0 / 60.0;

// A battle manager with its own source on a null audio backend, a coin manager and the
// multi-kill banner.
struct BattleWorld {
  // Attaches the store before any component exists, so whatever the components read or write
  // through the static ProgressStore goes to this world's own, initially empty store.
  BattleWorld() {
    platform::ProgressStore::attach(&store);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The raw pointer has to be taken before the move on the next line, which leaves backend
    // empty. The audio system owns the backend from then on; audio only looks at its log.
    audio = backend.get();
    engine.addSystem<platform::AudioSystem>(std::move(backend));
    platform::Scene& scene = engine.scene();
    // The scope lives until the constructor returns, so the objects below are created and wired to
    // their clips and labels inside it.
    platform::Scene::BuildScope scope(scene);
    auto& o = scene.createObject("BattleState");
    // The source sits on the manager's own object. The sound tests rely on that when they ask the
    // backend for plays under the object name "BattleState".
    source = &o.AddComponent<platform::AudioSource>();
    manager = &o.AddComponent<BattleState>();
    manager->fireEffect = &fire;
    manager->freezingEffect = &freeze;
    coins = &scene.createObject("CoinCounter").AddComponent<CoinCounter>();
    auto& banner = scene.createObject("MultiKill");
    manager->multiKillText = &banner;
    // Both labels are children of the banner, so switching the banner off hides them with it.
    manager->multiCount = &scene.createObject("Count", &banner).AddComponent<platform::Label>();
    manager->multiValueText = &scene.createObject("Value", &banner).AddComponent<platform::Label>();
    // The banner starts hidden, so a test that later finds it active knows that CheckMultiKill
    // brought it up.
    banner.SetActive(false);
    powerups = &scene.createObject("Powerups").AddComponent<PowerupController>();
  }
  // The destructor body runs before the members are destroyed, so the static ProgressStore lets go
  // of the store while it still exists and the next test doesn't inherit a dangling pointer.
  ~BattleWorld() { platform::ProgressStore::attach(nullptr); }
  // ProgressStore keeps the address of store and the manager keeps the addresses of fire and
  // freeze, so a copied world would still point into the original.
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  void step(double seconds) { engine.run(seconds, kFrame); }
  // Looks the context up through the scene on each call. The tests set its flags to stand for
  // burning or frozen monsters, and the manager picks them up on its next frames.
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }

  // Declared before the engine and therefore destroyed after it, so the store outlives the scene's
  // components.
  platform::KeyValueStore store;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  // The samples are silent because the tests only ask whether a clip was played. The name is what
  // the backend's count looks up, so it must match the strings used there.
  platform::AudioClip fire{"fireEffect", std::vector<float>(44100, 0.f)};
  platform::AudioClip freeze{"FreezingEffect", std::vector<float>(44100, 0.f)};
  platform::AudioSource* source = nullptr;
  BattleState* manager = nullptr;
  CoinCounter* coins = nullptr;
  PowerupController* powerups = nullptr;
};

}  // namespace

// Two kills with the same id form one run: values 3 and 4 pay 7, the labels read "x2" and "7", and
// the run's count, id and value go back to zero once it is paid.
TEST(MultiKill, KillsOfOneBlastPayTheirSum) {
  BattleWorld b;
  BattleState& g = *b.manager;
  g.bulletID = 1;  // the blast counted itself before its hits
  g.MultiKillCalculator(1, 3);
  g.MultiKillCalculator(1, 4);
  g.CheckMultiKill();
  EXPECT_EQ(b.coins->multiScore, 7);
  EXPECT_EQ(g.multiCount->text(), "x2");
  EXPECT_EQ(g.multiValueText->text(), "7");
  EXPECT_TRUE(g.multiKillText->activeSelf());
  EXPECT_EQ(g.multiKillCount, 0);
  EXPECT_EQ(g.oldId, 0);
  EXPECT_EQ(g.multiValue, 0);

  // The paid run was reset to id 0, so id 2 matches nothing and opens a run of its own with one
  // kill. The check pays nothing below two kills, which is why the score stays at 7.
  g.bulletID = 2;
  g.MultiKillCalculator(2, 5);
  g.CheckMultiKill();
  EXPECT_EQ(b.coins->multiScore, 7) << "one kill of a blast leaves the run open";
  EXPECT_EQ(g.multiKillCount, 1);
}

TEST(MultiKill, TheBannerComesUpWithItsSound) {
  BattleWorld b;
  platform::AudioClip tada{"multi_kill", std::vector<float>(4410, 0.f)};
  BattleState& g = *b.manager;
  // The clip is set before the first check, so the count of zero below is due to the single kill
  // and not to a missing sound.
  g.multiKill = &tada;
  g.bulletID = 1;
  g.MultiKillCalculator(1, 3);
  g.CheckMultiKill();
  // Three frames pass before each count, so that a sound started by the check has time to show in
  // the backend's log.
  b.step(0.05);
  EXPECT_EQ(b.audio->count("multi_kill"), 0) << "one kill is no multi-kill";
  // The first check left the run open, so this kill joins it as the second and the next check has
  // a multi-kill to announce.
  g.MultiKillCalculator(1, 4);
  g.CheckMultiKill();
  b.step(0.05);
  EXPECT_EQ(b.audio->count("multi_kill", "BattleState"), 1);
}

// The rule behind the table: a kill whose id equals the run's id joins the run, and any other id
// starts a new run with one kill. The new run takes its id from bulletID, not from the argument.
// With bulletID 3 and id 5, the run gets id 3, so a second kill with id 5 starts over while one
// with id 3 joins.
TEST(MultiKill, Runs) {
  struct Kill {
    // Written to the manager's bulletID just before the kill, while id is the argument of the
    // call. The two are separate so that cases can let them differ.
    int blastCounter;
    int id;
    int value;
  };
  struct Case {
    const char* what;
    std::vector<Kill> kills;
    // Zero means that the last run never reached two kills.
    int expectedBonus;
  };
  const std::vector<Case> cases = {
      {"one kill by a blast shows nothing", {{1, 1, 5}}, 0},
      {"ordinary shots add up while no blast opened a run", {{0, 0, 2}, {0, 0, 3}}, 5},
      {"shots at the start join the run of id 0", {{0, 0, 2}, {1, 0, 3}}, 5},
      {"a blast id that differs opens a new run", {{0, 0, 2}, {2, 2, 7}}, 0},
      {"three kills of one run", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 3},
      {"a run opens under the blast counter, not the id passed in", {{3, 5, 1}, {3, 5, 1}}, 0},
      {"kills under the counter's id join that run", {{3, 5, 1}, {3, 3, 2}}, 3},
  };
  for (const auto& c : cases) {
    // The open run lives in the manager and the bonus in the coin counter, so each case needs a
    // world of its own or it would start with the leftovers of the one before.
    BattleWorld b;
    for (const auto& k : c.kills) {
      b.manager->bulletID = k.blastCounter;
      b.manager->MultiKillCalculator(k.id, k.value);
    }
    // The check comes once, after the last kill, so only the run still open at that point can pay.
    // In the case with ids 0 and 2, the kill worth 2 has been replaced by the run worth 7, which
    // has a single kill.
    b.manager->CheckMultiKill();
    EXPECT_EQ(b.coins->multiScore, c.expectedBonus) << c.what;
  }
}

TEST(MultiKill, TheBannerRisesOnGameTimeAndHidesAtTheTop) {
  BattleWorld b;
  // Id 0 matches the id of a manager without a run, so these two kills count together without
  // setting bulletID.
  b.manager->MultiKillCalculator(0, 1);
  b.manager->MultiKillCalculator(0, 1);
  b.manager->CheckMultiKill();
  auto& banner = *b.manager->multiKillText;
  EXPECT_FLOAT_EQ(banner.transform().localPosition().y, 40.f);
  // timeScale is static and outlives this world, so it has to be set back to 1 below; otherwise
  // later tests would run with a stopped game clock.
  platform::Time::timeScale = 0.f;
  b.step(1.0);
  EXPECT_FLOAT_EQ(banner.transform().localPosition().y, 40.f) << "it stands while the game clock does";
  platform::Time::timeScale = 1.f;
  b.step(1.0);
  // From 40 to 440 in one second is 400 units per second, or about 6.7 per frame. The tolerance of
  // 8 therefore allows for one frame more or less.
  EXPECT_NEAR(banner.transform().localPosition().y, 440.f, 8.f);
  b.step(0.6);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_FALSE(b.manager->isMultiAnim);
}

// ambientStep gets the two wishes and the two loop states, returns what to do with the source and
// updates the states in place. When both wishes are set, it keeps whatever is playing. A change
// from fire to freeze, or back, goes straight to the new loop without a Stop in between.
TEST(AmbientLoop, Table) {
  struct Row {
    // burn and freeze are what the battle asks for; fireOn and freezeOn say which loop is already
    // running.
    bool burn, freeze, fireOn, freezeOn;
    Action action;
    bool fireAfter, freezeAfter;
  };
  const std::vector<Row> rows = {
      {true, false, false, false, Action::PlayFire, true, false},
      {true, false, true, false, Action::None, true, false},
      {false, false, true, false, Action::Stop, false, false},
      {false, true, false, false, Action::PlayFreeze, false, true},
      {false, true, false, true, Action::None, false, true},
      {false, false, false, true, Action::Stop, false, false},
      {true, true, false, false, Action::None, false, false},
      {true, true, true, false, Action::None, true, false},
      {true, true, false, true, Action::None, false, true},
      {false, true, true, false, Action::PlayFreeze, false, true},
      {true, false, false, true, Action::PlayFire, true, false},
      {false, false, false, false, Action::None, false, false},
  };
  for (const auto& r : rows) {
    // ambientStep writes to its last two arguments, so it gets copies and the row stays intact for
    // the failure message.
    bool fire = r.fireOn, frozen = r.freezeOn;
    EXPECT_EQ(BattleState::ambientStep(r.burn, r.freeze, fire, frozen), r.action)
        << "burn " << r.burn << " freeze " << r.freeze << " fire " << r.fireOn << " frozen " << r.freezeOn;
    EXPECT_EQ(fire, r.fireAfter);
    EXPECT_EQ(frozen, r.freezeAfter);
  }
}

TEST(AmbientLoop, PlaysAndStopsTheLoopsOnTheManagersSource) {
  BattleWorld b;
  // A few frames with neither flag set come first, so the play counted below can only come from
  // raising the flag.
  b.step(0.1);
  b.battle().monstersOnFire = true;
  b.step(0.1);
  // The flag was up for about six frames, yet the count is one: the loop is started when the state
  // changes, not on every frame.
  EXPECT_EQ(b.audio->count("fireEffect", "BattleState"), 1);
  EXPECT_TRUE(b.source->isPlaying());
  b.battle().monstersOnFire = false;
  b.step(0.1);
  EXPECT_FALSE(b.source->isPlaying());
  b.battle().freezing = true;
  b.step(0.1);
  EXPECT_EQ(b.audio->count("FreezingEffect", "BattleState"), 1);
  EXPECT_TRUE(b.source->isPlaying());
}

// The stored switch is created as on when it is absent, and copied to the source's mute when it is
// present. The two blocks cover these paths with separate worlds, because the first call already
// creates the key.
TEST(BattleSound, CheckSoundSettings) {
  {
    BattleWorld b;
    // Muting the source beforehand makes the difference visible: a call that applied the new
    // switch would unmute it.
    b.source->setMute(true);
    b.manager->CheckSoundSettings();
    EXPECT_TRUE(platform::ProgressStore::GetBool("Sound"));
    EXPECT_TRUE(b.source->mute()) << "a fresh store creates the switch and leaves the source alone";
  }
  {
    BattleWorld b;
    platform::ProgressStore::SetBool("Sound", false);
    b.step(0.1);  // first active: the switch is applied
    EXPECT_TRUE(b.source->mute());
    b.battle().monstersOnFire = true;
    b.step(0.1);
    // An ASSERT, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(b.audio->plays().empty());
    EXPECT_TRUE(b.audio->plays().back().muted) << "the fire loop plays silently with sound off";
    platform::ProgressStore::SetBool("Sound", true);
    // No frame runs between the change in the store and the check after this call, so the unmuting
    // comes from the call itself.
    b.manager->CheckSoundSettings();
    EXPECT_FALSE(b.source->mute());
  }
}

TEST(LevelButton, SelectingALevelFillsTheLevelAndClosesTheSecondLevelHint) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  platform::Engine engine;

  auto& button = engine.scene().createObject("Level3").AddComponent<deckguard::LevelButton>();
  button.levelNumber = 3;
  button.arenaNumber = 1;
  button.giftsQuantity = 2;
  // Four default waves are enough, since the test compares only their number with what reaches the
  // current level.
  button.levelWave.resize(4);
  button.SelectLevel();
  EXPECT_EQ(Services::get().level.levelNumber, 3);
  EXPECT_EQ(Services::get().level.arenaNumber, 1);
  EXPECT_EQ(Services::get().level.waves.size(), 4u);
  EXPECT_EQ(Services::get().level.giftsAmount, 2);
  EXPECT_FALSE(platform::ProgressStore::HasKey("Tut_Second"));

  // Only the number changes. Level 3 left the key absent, so the "Close" found below comes from
  // choosing level 2.
  button.levelNumber = 2;
  button.SelectLevel();
  EXPECT_EQ(platform::ProgressStore::GetString("Tut_Second"), "Close");
  // The store is a local variable here, so it is detached by hand. The EXPECT checks above don't
  // leave the function on failure, so this line is reached in that case too.
  platform::ProgressStore::attach(nullptr);
}

TEST(CoinCounter, CollectedCoinsShowOnTheCounter) {
  platform::Engine engine;
  auto& o = engine.scene().createObject("Coins");
  auto& coins = o.AddComponent<CoinCounter>();
  coins.coinText = &engine.scene().createObject("Text", &o).AddComponent<platform::Label>();
  coins.CollectCoins(3);
  coins.CollectCoins(4);
  EXPECT_EQ(coins.coinText->text(), "7");
  EXPECT_EQ(deckguard::BattleContext::of(engine.scene()).coins, &coins) << "the counter is the battle's";
}

// Monster values from content can be anything a 32-bit field holds: the multi-kill sum, the
// counter and the battle's scores stop at the top of the range.
TEST(CoinCounter, SumsStopAtTheTopOfTheRange) {
  // Adding this value to itself would overflow a signed 32-bit integer, so the sum shows whether
  // the addition is clamped.
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  BattleWorld b;
  BattleState& g = *b.manager;
  g.MultiKillCalculator(0, kTop);
  g.MultiKillCalculator(0, kTop);
  g.CheckMultiKill();
  EXPECT_EQ(b.coins->multiScore, kTop);
  EXPECT_EQ(g.multiValueText->text(), std::to_string(kTop));
  // The first round brings each counter to the top of the range at the latest, and the second
  // tries to push it past.
  for (int i = 0; i < 2; ++i) {
    b.coins->CollectCoins(kTop);
    b.coins->KillCoins(kTop);
    b.coins->LootCoins(kTop);
    b.coins->TotalScore(kTop);
  }
  EXPECT_EQ(b.coins->currentCoins, kTop);
  EXPECT_EQ(b.coins->killScore, kTop);
  EXPECT_EQ(b.coins->lootScore, kTop);
  EXPECT_EQ(b.coins->TotalCoinScore, kTop);
}
