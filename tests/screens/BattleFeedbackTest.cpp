// SPDX-License-Identifier: MIT
// The battle's feedback on the battle screen: damage numbers by the setting, the coins of a
// kill flying to the counter, the damage band of a bar, and the rule that none of it moves the
// battle's random draws.
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "foundation/OptionSwitches.h"
#include "foundation/PlayerOptions.h"
#include "monsters/MonsterController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "presentation/BattleFeedback.h"
#include "presentation/HealthBarTrail.h"
#include "screens/Screens.h"

using deckguard::BattleFeedback;
using deckguard::MonsterController;
using platform::GameObject;
using platform::ProgressStore;
using platform::SettingsStore;

namespace {

// Plays short pieces of battle without a window and reads back what the feedback shows or sounds.
// Apart from the check of the saved setting, every test builds a `Game`, hits monsters through
// `DamageMonster` or `MonsterOnFire`, moves time on by stepping the engine, and then asks the
// feedback, the audio backend or a health bar for its state. The progress and settings stores are
// attached through static calls, so only one `Game` may live at a time. Time passes only in `step`
// and `run`: hits with no step between them fall in the same moment.
constexpr double kFrame = 1.0 / 60.0;

// The battle screen of level 3 for a returning player, with the settings `damageNumbers`
// (absent: nothing stored).
struct Game {
  // The stores are attached first because the writes below go through them, and the progress, the
  // setting and the level are in place before the scene loads.
  explicit Game(std::optional<int> damageNumbers = std::nullopt) {
    ProgressStore::attach(&store);
    SettingsStore::attach(&settings);
    // Without a value the key stays absent, which tests the default; a stored 0 is a different
    // case.
    if (damageNumbers) SettingsStore::SetInt(BattleFeedback::kDamageNumbersKey, *damageNumbers);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    // The number is padded to two digits, so kind 3 is written as `IsNewMonster03`.
    for (int kind = 0; kind < 20; ++kind) ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion returns from its function and does not
    // compile in a constructor. After a failure the loading goes on.
    EXPECT_TRUE(deckguard::screens::selectLevel(3, error)) << error;
    engine.loadSceneNow("Game");
  }
  // This body runs before the members are destroyed, so the static pointers are cleared while both
  // stores still exist.
  ~Game() {
    ProgressStore::attach(nullptr);
    SettingsStore::attach(nullptr);
  }
  // The static stores point into this object, and a copy's destructor would detach them while the
  // first one still plays.
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  // Null when the battle has no feedback or has one of another type, so a test can assert that the
  // real one is plugged in.
  BattleFeedback* feedback() { return dynamic_cast<BattleFeedback*>(battle().feedback); }
  // Each call puts a new snail on the field and lets one frame pass.
  MonsterController& snail() {
    GameObject& o = platform::Instantiate("Snail", {2.f, -0.76f, 0.f}, platform::Quat::identity());
    engine.step(kFrame);  // its set-up
    return *o.GetComponent<MonsterController>();
  }

  // Declared before the engine so that they outlive it: members are destroyed in reverse order.
  platform::KeyValueStore store;
  platform::KeyValueStore settings;
  platform::Engine engine;
};

}  // namespace

TEST(BattleFeedback, DamageNumbersShowByTheSettingAndAHitRightAfterAddsToTheSameNumber) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stored ? fmt::format("stored {}", *c.stored) : std::string("nothing stored"));
    Game game(c.stored);
    BattleFeedback* feedback = game.feedback();
    ASSERT_NE(feedback, nullptr) << "the battle screen plugs its feedback in";
    EXPECT_EQ(feedback->showsNumbers(), c.shown);
    MonsterController& snail = game.snail();
    // No frame runs between these two hits, so they join into one number: 7 + 5 = 12.
    snail.DamageMonster(7, -1);
    snail.DamageMonster(5, -1);
    EXPECT_EQ(feedback->numbersShowing(), c.shown ? 1 : 0);
    EXPECT_EQ(feedback->newestNumber(), c.shown ? "12" : "");
    // 0.4 s is long enough that the next hit no longer adds to the 12, and short enough that the
    // 12 still shows, hence two numbers.
    game.engine.run(0.4, kFrame);
    snail.DamageMonster(3, -1);
    EXPECT_EQ(feedback->numbersShowing(), c.shown ? 2 : 0) << "a later hit has a number of its own";
    game.engine.run(1.0, kFrame);
    EXPECT_EQ(feedback->numbersShowing(), 0) << "numbers fade away";
  }
}

// A fire's damage is summed and shown every half second in the flame's colour, by the same
// setting as the hits' numbers.
TEST(BattleFeedback, ABurningMonsterShowsWhatTheFireTakesInTicks) {
  for (const int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    Game game(stored);
    BattleFeedback* feedback = game.feedback();
    ASSERT_NE(feedback, nullptr);
    MonsterController& snail = game.snail();
    snail.MonsterOnFire(false, true);
    ASSERT_TRUE(snail.isBurning());
    const float before = snail.health();
    // Half a tick and then 0.6 of one make 1.1 ticks: with half a second a tick, 0.25 s and then
    // 0.55 s. The first number is due by then and the second is not.
    game.engine.run(BattleFeedback::kBurnTickSeconds * 0.5, kFrame);
    EXPECT_EQ(feedback->numbersShowing(), 0) << "not a number a frame";
    game.engine.run(BattleFeedback::kBurnTickSeconds * 0.6, kFrame);
    ASSERT_LT(snail.health(), before) << "the fire burns";
    if (stored == 0) {
      EXPECT_EQ(feedback->numbersShowing(), 0);
      // With the setting off there is no number to read, and `std::stoi` throws on a text without
      // digits.
      continue;
    }
    EXPECT_EQ(feedback->numbersShowing(), 1) << "one number for the first tick";
    const int shown = std::stoi(std::string(feedback->newestNumber()));
    // The tolerance is for the whole number read here and for the fire burning on, about a tenth
    // of a tick, after the number came up.
    EXPECT_NEAR(shown, before - snail.health(), 1.5) << "what the fire took so far";
    game.engine.run(BattleFeedback::kBurnTickSeconds, kFrame);
    EXPECT_EQ(feedback->numbersShowing(), 2) << "a number each tick";
  }
}

// A flyer high on its path: its damage number rises less, never into the HUD's top band.
TEST(BattleFeedback, ANumberOverAFlyerStaysUnderTheHudBand) {
  Game game;
  game.engine.step(kFrame);
  BattleFeedback* feedback = game.feedback();
  const float ceiling = feedback->numberCeiling();
  // The last check compares with this ceiling, so one far out of reach would let the test pass
  // without proving anything.
  ASSERT_LT(ceiling, 6.f) << "the HUD's top band is found";
  GameObject& o = platform::Instantiate("Dragon", {3.f, 0.f, 0.f}, platform::Quat::identity());
  game.engine.step(kFrame);
  auto& dragon = *o.GetComponent<MonsterController>();
  // Its bar just under the band, as at the top of a flight.
  const float barAbove = dragon.healthBar->transform().position().y - o.transform().position().y;
  // Places the root so that the bar lands 0.15 under the ceiling. With a ceiling of 4 and a bar 1
  // above the root, the root goes to 2.85 and the bar to 3.85.
  o.transform().setPosition({3.f, ceiling - 0.15f - barAbove, 0.f});
  dragon.DamageMonster(5, -1);
  ASSERT_EQ(feedback->numbersShowing(), 1);
  // The peak is kept over 60 frames, one second, because the number moves and a look at the last
  // frame alone could miss its highest point.
  float highest = feedback->highestNumberTop();
  for (int frame = 0; frame < 60; ++frame) {
    game.engine.step(kFrame);
    highest = std::max(highest, feedback->highestNumberTop());
  }
  EXPECT_LE(highest, ceiling + 1e-4f) << "the number's top rose into the band";
}

// A monster coming in at the screen's right edge: its number stands whole inside the screen.
TEST(BattleFeedback, ANumberAtTheScreensEdgeStandsInsideIt) {
  Game game;
  GameObject& o = platform::Instantiate("Snail", {2.f, -0.76f, 0.f}, platform::Quat::identity());
  game.engine.step(kFrame);
  const platform::Camera* camera = platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  const float right = camera->screenToWorld({1920.f, 0.f}).x;
  o.transform().setPosition({right - 0.2f, -0.76f, 0.f});
  o.GetComponent<MonsterController>()->DamageMonster(5, -1);
  ASSERT_EQ(game.feedback()->numbersShowing(), 1);
  // The number's place plus its half width may reach the edge but not pass it.
  EXPECT_LE(game.feedback()->newestNumberPlace().x, right - BattleFeedback::kNumberHalfWidth);
}

// A hit thumps; a volley's pellets in one moment thump once, and the next volley again; a
// killing volley is heard in the death's own sound.
TEST(BattleFeedback, AVolleyOfHitsMakesOneImpactSound) {
  Game game;
  BattleFeedback* feedback = game.feedback();
  platform::NullAudioBackend* audio = platform::AudioSystem::current()->nullBackend();
  ASSERT_NE(audio, nullptr);
  MonsterController& snail = game.snail();
  // The backend's count keeps growing, so the checks below use the difference from here.
  const int before = audio->count("hit_impact");
  for (int pellet = 0; pellet < 6; ++pellet) snail.DamageMonster(1, -1);
  game.engine.step(kFrame);
  EXPECT_EQ(feedback->impactSoundsPlayed(), 1);
  EXPECT_EQ(audio->count("hit_impact") - before, 1) << "one thump for the volley";
  // Only one frame after the first volley, so these hits are still too close to it for a second
  // thump.
  for (int pellet = 0; pellet < 6; ++pellet) snail.DamageMonster(1, -1);
  game.engine.step(kFrame);
  EXPECT_EQ(audio->count("hit_impact") - before, 1) << "not again within a moment";
  game.engine.run(0.5, kFrame);
  for (int pellet = 0; pellet < 6; ++pellet) snail.DamageMonster(1, -1);
  game.engine.step(kFrame);
  EXPECT_EQ(audio->count("hit_impact") - before, 2) << "and one for the next volley";
  game.engine.run(0.5, kFrame);
  // A hit the snail survives comes first, half a second after the last volley, when a thump is due
  // again. The killing blow follows in the same frame, and the count must still stay at 2.
  snail.DamageMonster(1, -1);
  snail.DamageMonster(100000, -1);
  ASSERT_TRUE(snail.isDead());
  game.engine.step(kFrame);
  EXPECT_EQ(audio->count("hit_impact") - before, 2) << "a killing blow is heard in the death";
}

TEST(BattleFeedback, TheSettingIsSavedInTheSettingsStore) {
  // No battle is needed here: the setting's static functions work on whichever store is attached.
  platform::KeyValueStore settings;
  SettingsStore::attach(&settings);
  EXPECT_TRUE(BattleFeedback::damageNumbersOn()) << "on by default";
  BattleFeedback::setDamageNumbersOn(false);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(settings.GetInt(BattleFeedback::kDamageNumbersKey, -1), 0);
  EXPECT_FALSE(BattleFeedback::damageNumbersOn());
  BattleFeedback::setDamageNumbersOn(true);
  EXPECT_TRUE(BattleFeedback::damageNumbersOn());
  // `settings` is a local, so it is detached before it goes out of scope.
  SettingsStore::attach(nullptr);
}

TEST(BattleFeedback, AKillsCoinsFlyToTheCounterAndLand) {
  Game game;
  MonsterController& snail = game.snail();
  snail.DamageMonster(10000, -1);
  ASSERT_TRUE(snail.isDead());
  game.engine.step(kFrame);
  // Some coins must be in the air first, or the zero after 1.5 s would also hold if none had ever
  // flown.
  EXPECT_GT(game.feedback()->coinsFlying(), 0);
  game.engine.run(1.5, kFrame);
  EXPECT_EQ(game.feedback()->coinsFlying(), 0);
}

TEST(BattleFeedback, TheDamageBandHoldsAMomentThenDrainsToTheFill) {
  Game game;
  MonsterController& snail = game.snail();
  auto* trail = snail.healthBar->GetComponent<deckguard::HealthBarTrail>();
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(trail->fill, nullptr);
  const float full = trail->bandScale();
  // Half the health leaves the snail alive with a fill clearly shorter than the band.
  snail.DamageMonster(static_cast<int>(snail.fullHealth() / 2), -1);
  game.engine.step(kFrame);
  const float fill = trail->fill->localScale().x;
  ASSERT_LT(fill, full);
  EXPECT_FLOAT_EQ(trail->bandScale(), full) << "the band shows what was just lost";
  // Just past the hold, the band must lie strictly between the old length and the fill, which
  // shows that it shrinks gradually and does not jump.
  game.engine.run(deckguard::HealthBarTrail::kHoldSeconds + 0.05, kFrame);
  EXPECT_LT(trail->bandScale(), full) << "then drains";
  EXPECT_GT(trail->bandScale(), fill);
  game.engine.run(1.5, kFrame);
  EXPECT_FLOAT_EQ(trail->bandScale(), fill);
}

TEST(BattleFeedback, ShowingItNeverMovesTheBattlesRandomDraws) {
  // The same hits, kills and blows at the ship with the feedback and without it: the game's
  // next random numbers are the same.
  const auto play = [](bool withFeedback) {
    Game game;
    if (!withFeedback) game.battle().feedback = nullptr;
    // Seeded after the scene has loaded, so draws made while building the game do not count.
    platform::Random::seed(99);
    for (int i = 0; i < 3; ++i) {
      MonsterController& snail = game.snail();
      snail.DamageMonster(5, -1);
      snail.DamageMonster(10000, -1);
      if (auto* ship = game.battle().shipTarget) ship->DamageShip(1.f);
      game.engine.run(0.5, kFrame);
    }
    // One draw more or less during play would shift the sequence and change this value.
    return platform::Random::value();
  };
  // Each call builds and destroys its own `Game` before the other begins, so the order in which
  // the arguments are evaluated does not matter.
  EXPECT_EQ(play(true), play(false));
}

TEST(BattleFeedback, TheBattlesOptionTurnsTheNumbersOffFromTheNextHit) {
  Game game;
  GameObject* canvas = game.engine.scene().find("Panels_Canvas");
  ASSERT_NE(canvas, nullptr);
  std::vector<deckguard::OptionSwitches*> panels;
  // `true` includes inactive objects, so the panel is found even while it is closed.
  canvas->GetComponentsInChildren(panels, true);
  ASSERT_EQ(panels.size(), 1u) << "the battle's settings panel has the options";
  deckguard::OptionSwitches& options = *panels.front();
  const auto row = std::find_if(options.rows.begin(), options.rows.end(),
                                [](const auto& r) { return r.option == deckguard::PlayerOption::DamageNumbers; });
  ASSERT_NE(row, options.rows.end()) << "the settings have a row for the damage numbers";
  options.turn(deckguard::PlayerOption::DamageNumbers, false);
  EXPECT_EQ(game.settings.GetInt(BattleFeedback::kDamageNumbersKey, -1), 0) << "saved in the settings store";
  game.snail().DamageMonster(5, -1);
  EXPECT_EQ(game.feedback()->numbersShowing(), 0);
  options.turn(deckguard::PlayerOption::DamageNumbers, true);
  // A new snail and a new hit: the number appears without the scene being loaded again.
  game.snail().DamageMonster(5, -1);
  EXPECT_EQ(game.feedback()->numbersShowing(), 1);
}
