// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "context/FakeParts.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "panels/PanelsWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using battletest::entry;
using battletest::Types;
using battletest::wave;
using deckguard::PowerupController;
using deckguard::Services;
using deckguard::SoundManager;
using panelstest::BattlePanels;
using panelstest::EventLog;
using panelstest::PanelsWorld;
using platform::ProgressStore;
using platform::Time;
using Outcome = platform::ScriptedRewardedVideo::Outcome;

namespace {

// Seconds of real time from the result panel's opening to its tally's last step, with room.
constexpr double kTallyLimit = 6.0;

// Lets the ship sink: the revive panel opens in the ship's next frame.
void sink(PanelsWorld& w) {
  // Writing the field directly bypasses DamageShip(), so nothing happens until the frames below
  // let the ship find its health at zero.
  w.ship->health = 0.f;
  w.frames(2);
}

// Runs the revive countdown out, into the defeat panel.
void loseForGood(PanelsWorld& w) {
  // The limit of 10 leaves room over the six-second countdown. The battle must already be past its
  // objectives, as in every caller.
  sink(w);
  w.stepUntil([&] { return PanelsWorld::shown(w.manager->victoryNFailedPanel); }, 10.0);
}

void tallyToTheEnd(PanelsWorld& w) {
  // It makes no check of its own: a tally that never finishes simply runs into the limit, and the
  // caller's next expectation reports it. The result panel has to be open first, because steps
  // raised before that count nothing.
  w.stepUntil([&] { return w.manager->tallySaved(); }, kTallyLimit);
}

}  // namespace

// ---- The tally ----

TEST(Tally, BothFormulasPayExactlyTheirTotalIntoTheSavedCoins) {
  // The bars stand in the order kill, loot, multi, health and double, the same order as the labels
  // array below. A dash marks a bar that a defeat doesn't count.
  struct Case {
    bool victory;
    int kill, loot, multi;
    float health;
    const char* bars[5];
    int total;
  };
  // The total is the sum of the bars shown: 40 + 10 + 150 = 200 for the defeat, and 100 + 0 + 20 +
  // 75 + 220 = 415 for the victory.
  const Case cases[] = {
      {false, 40, 10, 0, 0.f, {"40", "10", "-", "-", "150"}, 200},
      {true, 100, 0, 20, 75.f, {"100", "0", "20", "75", "220"}, 415},  // nothing looted reads 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victory ? "victory" : "defeat");
    // Created before the world, so that it also records the events raised while the screen opens.
    EventLog log;
    PanelsWorld w;
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    ProgressStore::SetInt("TotalCoins", 1000);
    w.pastObjectives();
    w.coins->killScore = c.kill;
    w.coins->lootScore = c.loot;
    w.coins->multiScore = c.multi;
    if (c.victory) {
      // The health left at the moment of victory becomes a bar of its own, so it is set before the
      // battle is ended.
      w.ship->health = c.health;
      w.manager->GameOver_Victory();
    } else {
      loseForGood(w);
    }
    BattlePanels& m = *w.manager;
    const platform::Label* labels[] = {m.killTxt, m.lootText, m.multiText, m.healthText, m.doubleText};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PanelsWorld::text(labels[i]), c.bars[i]) << "bar " << i;
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 1000) << "nothing is paid before the tally ends";

    tallyToTheEnd(w);
    ASSERT_TRUE(m.tallySaved());
    EXPECT_EQ(w.coins->TotalCoinScore, c.total);
    EXPECT_EQ(PanelsWorld::text(m.victoryScore), std::to_string(c.total));
    // The balance moves in a single step, from 1000 to 1200 after the defeat or to 1415 after the
    // victory.
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 1000 + c.total);
    EXPECT_EQ(w.store().dirtyCount(), 0u) << "the coins are flushed";

    // Exactly one result event may exist by now, carrying the same figures as the panel.
    const auto results = log.of("result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["result"], c.victory ? "victory" : "defeat");
    EXPECT_EQ(results[0]["TotalCoinScore"], c.total);
    EXPECT_EQ(results[0]["killScore"], c.kill);
    EXPECT_EQ(results[0]["healthBonusPercentage"], static_cast<int>(c.health));
    EXPECT_EQ(log.shownPanels().back(), c.victory ? "victory" : "defeat");
  }
}

TEST(Tally, EachStepCountsOnceAndOnlyInOrder) {
  PanelsWorld w;
  w.pastObjectives();
  w.coins->killScore = 7;
  BattlePanels& m = *w.manager;
  m.KillScoreIncrement();
  EXPECT_EQ(w.coins->TotalCoinScore, 0) << "no tally before the result panel";

  m.GameOver_Victory();
  // Only the first of these three calls counts. The second repeats a finished step, and the health
  // step comes before its turn, so one step is done and the total stays at the 7 kill coins.
  m.KillScoreIncrement();
  m.KillScoreIncrement();
  m.HealthScoreIncrement();
  EXPECT_EQ(m.tallyStepsDone(), 1);
  EXPECT_EQ(w.coins->TotalCoinScore, 7);

  tallyToTheEnd(w);
  // Both values are kept after the save, to show below that a repeated step changes neither the
  // purse nor the panel's total.
  const int saved = ProgressStore::GetInt("TotalCoins");
  const int total = w.coins->TotalCoinScore;
  // A timeline shown again raises its steps again; they pay nothing a second time.
  m.KillScoreIncrement();
  m.DoubleScoreIncrement();
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), saved);
  EXPECT_EQ(w.coins->TotalCoinScore, total);
}

TEST(Tally, TheWaysOutAppearWithTheLastStep) {
  // The flags next and map say whether NextButton and GoToLevelMenu are offered once the tally is
  // over. Restart has no flag because all three cases offer it.
  struct Case {
    const char* name;
    bool victory;
    const char* newUser;
    bool next, map;
  };
  const Case cases[] = {
      {"returning player's defeat", false, "No", true, true},
      {"new player's defeat: only restart", false, "Yes", false, false},
      {"victory", true, "No", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelsWorld w;
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", c.newUser);
    w.pastObjectives();
    if (c.victory) {
      w.manager->GameOver_Victory();
    } else {
      loseForGood(w);
    }
    // control() gives null for a button that isn't on offer, so the same lookup serves both before
    // and after the tally.
    EXPECT_EQ(PanelsWorld::control("RestartCurrentLevel"), nullptr) << "hidden during the tally";
    EXPECT_EQ(PanelsWorld::control("NextButton"), nullptr);
    tallyToTheEnd(w);
    EXPECT_NE(PanelsWorld::control("RestartCurrentLevel"), nullptr);
    EXPECT_EQ(PanelsWorld::control("NextButton") != nullptr, c.next);
    EXPECT_EQ(PanelsWorld::control("GoToLevelMenu") != nullptr, c.map);
  }
}

// ---- Defeat and revive ----

TEST(Revive, TheCountdownRunsOnRealTimeAndEndsSixSecondsAfterThePanelOpened) {
  EventLog log;
  PanelsWorld w;
  w.pastObjectives();
  sink(w);
  BattlePanels& m = *w.manager;
  ASSERT_TRUE(PanelsWorld::shown(m.revivePanel));
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(w.context().anyPanel);
  EXPECT_FALSE(w.context().firingAllowed);
  EXPECT_EQ(PanelsWorld::text(m.reviveCount), "5") << "an absent potion count reads 5 here";
  // The opening time is worked back from the stored end of the countdown. Reading the clock here
  // would be late, as sink() has already run frames. With an end at 16 and six seconds to run, the
  // panel opened at 10.
  const double opened = m.countdownLimit - BattlePanels::kReviveSeconds;
  const double gameTime = Time::time;

  std::vector<std::string> shownSeconds;
  // A text is noted only when it differs from the last one, so the many frames of one second leave
  // a single entry. The bound of seven real seconds ends the loop even if the panel stays open.
  while (PanelsWorld::shown(m.revivePanel) && Time::realtimeSinceStartup - opened < 7.0) {
    const std::string t = PanelsWorld::text(m.reviveCountdownTxt);
    if (shownSeconds.empty() || shownSeconds.back() != t) shownSeconds.push_back(t);
    ASSERT_FALSE(PanelsWorld::shown(m.victoryNFailedPanel)) << "at " << Time::realtimeSinceStartup - opened;
    w.frames(1);
  }
  const double ended = Time::realtimeSinceStartup - opened;
  EXPECT_GE(ended, 6.0);
  // The end can only be noticed on a frame, so up to two frames of delay are allowed after the
  // sixth second.
  EXPECT_LT(ended, 6.0 + 2 * battletest::kFrame);
  // Six seconds give seven texts, because the count starts at 6 and the 0 is still shown while the
  // panel is open.
  EXPECT_EQ(shownSeconds, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(PanelsWorld::shown(m.victoryNFailedPanel));
  EXPECT_EQ(Time::time, gameTime) << "the game clock stood still throughout";
  EXPECT_EQ(log.shownPanels(), (std::vector<std::string>{"objectives", "revive", "defeat"}));
  EXPECT_EQ(w.plays("countdown", "MenuEffects"), 1);
  EXPECT_EQ(w.plays("defeat_jingle", "MenuEffects"), 1);
  const auto failed = log.analytics("level_failed");
  ASSERT_EQ(failed.size(), 1u);
  // The world was made without a level, so this is the level PanelsWorld plays by default.
  EXPECT_EQ(failed[0]["level"], 3);
}

TEST(Revive, APotionRestoresTheShipAndReplaysTheWave) {
  PanelsWorld w(3, {wave(0.f, {entry(Types::Snail, 2, 0.f)})});
  ProgressStore::SetFloat("BossHealthDamage", 40.f);
  w.pastObjectives();
  w.frames(2);
  // The two snails of the first run are the starting point for the totals checked after the
  // revive.
  ASSERT_EQ(w.battle.created(Types::Snail), 2) << "the objectives released the wave";
  sink(w);
  ASSERT_TRUE(PanelsWorld::click("ReviveOK"));

  BattlePanels& m = *w.manager;
  // The count was never stored and so reads as 5; spending one potion writes 4.
  EXPECT_EQ(ProgressStore::GetInt("TotalPotions"), 4);
  EXPECT_EQ(w.store().dirtyCount(), 0u);
  EXPECT_TRUE(Services::get().reviveUsed);
  EXPECT_FALSE(PanelsWorld::shown(m.revivePanel));
  EXPECT_FALSE(m.startReviveCountdown);
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(w.context().anyPanel);
  EXPECT_TRUE(w.context().firingAllowed);
  // The battle context and the ship each keep their own mark of the defeat, and both must be
  // cleared for the battle to go on.
  EXPECT_FALSE(w.context().gameOver);
  EXPECT_FALSE(w.ship->isGameOver);
  EXPECT_EQ(w.ship->health, PanelsWorld::kShipHealth);
  EXPECT_FALSE(Services::sound()->isPause) << "the battle's sounds play again with the music";
  w.frames(3);
  // created() counts over the whole battle, so the replayed wave brings it from 2 to 4. Only two
  // are alive, which shows that the snails of the first run have left the field.
  EXPECT_EQ(w.battle.created(Types::Snail), 4) << "the wave starts again from its beginning";
  EXPECT_EQ(w.battle.live(), 2u);

  // The ship may fall again, as long as potions last.
  w.step(7.0);
  // Seven seconds are longer than the countdown, so one that was still running would have opened
  // the defeat panel by now.
  EXPECT_FALSE(PanelsWorld::shown(m.victoryNFailedPanel)) << "the countdown ended with the revive";
  sink(w);
  EXPECT_TRUE(PanelsWorld::shown(m.revivePanel));
  EXPECT_EQ(w.plays("countdown", "MenuEffects"), 1) << "the countdown sound plays once per battle";
}

TEST(Revive, WithoutPotionsTheButtonRefusesAndTheCountdownGoesOn) {
  PanelsWorld w;
  // The zero has to be stored, since a missing count would read as 5 potions and the revive would
  // succeed.
  ProgressStore::SetInt("TotalPotions", 0);
  w.pastObjectives();
  sink(w);
  ASSERT_TRUE(PanelsWorld::click("ReviveOK"));
  EXPECT_EQ(w.plays("error", "GameEffects"), 1);
  EXPECT_TRUE(PanelsWorld::shown(w.manager->revivePanel));
  EXPECT_EQ(ProgressStore::GetInt("TotalPotions"), 0);
  // Just over the six seconds: the refused tap must neither stop the countdown nor start it
  // afresh.
  w.step(6.1);
  EXPECT_TRUE(PanelsWorld::shown(w.manager->victoryNFailedPanel));
  EXPECT_FALSE(Services::get().reviveUsed);
}

// The potion button tells a player with no potion why it cannot revive: it looks disabled
// and a note says so, and a tap still answers with the error sound.
TEST(Revive, TheButtonLooksDisabledAndSaysWhyWithoutPotions) {
  for (const int potions : {0, 2}) {
    SCOPED_TRACE(potions);
    PanelsWorld w;
    ProgressStore::SetInt("TotalPotions", potions);
    w.pastObjectives();
    sink(w);
    platform::Button* revive = w.manager->reviveButton;
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->looksDisabled(), potions == 0);
    // Looking disabled and taking taps are separate states here. If the button really were
    // switched off, the tap would never reach the error sound.
    EXPECT_TRUE(revive->interactable()) << "a tap is still answered";
    EXPECT_EQ(PanelsWorld::shown(w.manager->noPotionsNote), potions == 0);
    ASSERT_NE(w.manager->noPotionsNote, nullptr);
    // With two potions the note is only hidden, not absent, so its text can be read in both
    // rounds.
    EXPECT_EQ(PanelsWorld::text(w.manager->noPotionsNote->GetComponent<platform::Label>()), "No potions left");
  }
}

TEST(Revive, DecliningEndsTheCountdownAtOnce) {
  PanelsWorld w;
  w.pastObjectives();
  sink(w);
  ASSERT_TRUE(PanelsWorld::click("DeclineRevive"));
  EXPECT_FALSE(PanelsWorld::shown(w.manager->revivePanel));
  EXPECT_TRUE(PanelsWorld::shown(w.manager->victoryNFailedPanel)) << "the defeat, without waiting 6 s";
  // The default of 5 lets a count that was never written pass, while a spent potion would have
  // stored 4.
  EXPECT_EQ(ProgressStore::GetInt("TotalPotions", 5), 5) << "no potion spent";
  // The first tap closed the panel and its buttons with it, so neither answer to the revive can be
  // given a second time.
  EXPECT_FALSE(PanelsWorld::click("DeclineRevive")) << "the panel is gone";
  EXPECT_FALSE(PanelsWorld::click("ReviveOK"));
}

TEST(Revive, TheShipsDefeatReachesThePanelsThroughTheBattleContext) {
  PanelsWorld w;
  w.pastObjectives();
  ASSERT_EQ(w.context().outcome, w.manager) << "the panels are the battle's outcome";
  // Unlike sink(), this takes the route of a real hit: the damage empties the ship, the ship
  // reports to the context's outcome, and the panels, which are that outcome, open the revive
  // panel.
  w.ship->DamageShip(1e6f);
  w.frames(1);
  EXPECT_TRUE(PanelsWorld::shown(w.manager->revivePanel));
  EXPECT_TRUE(w.manager->isLevelFailed);
}

// ---- Victory ----

TEST(Victory, WritesTheProgressOfAWonLevel) {
  // The cleared level becomes the higher of the stored one and the one just won. Winning 7 with 3
  // stored gives 7 and not 4, and winning 5 with 20 stored leaves 20.
  struct Case {
    int level;
    int clearedBefore, arenaBefore;
    int clearedAfter, arenaAfter;
  };
  const Case cases[] = {
      {20, 19, 1, 20, 2},  // the first win of level 20 opens the second arena
      {5, 20, 2, 20, 2},   // winning an earlier level again changes neither
      {7, 3, 1, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EventLog log;
    PanelsWorld w(c.level);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "Yes");
    ProgressStore::SetInt("Stage1ClearLevel", c.clearedBefore);
    ProgressStore::SetInt("Stage_Arena", c.arenaBefore);
    w.pastObjectives();
    w.manager->GameOver_Victory();
    // These values are read before a single tally step has run, so the progress must be written at
    // the moment of victory and doesn't depend on the player watching the tally.
    EXPECT_EQ(ProgressStore::GetInt("Stage1ClearLevel"), c.clearedAfter);
    EXPECT_EQ(ProgressStore::GetInt("Stage_Arena"), c.arenaAfter);
    EXPECT_EQ(ProgressStore::GetString("NewUser"), "No");
    EXPECT_EQ(w.store().dirtyCount(), 0u);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(w.context().levelEnded);
    EXPECT_FALSE(w.context().firingAllowed);
    // The level is padded to two digits: 5 reads 05, and 20 stays 20.
    EXPECT_EQ(PanelsWorld::text(w.manager->victoryLevel), fmt::format("{:02}", c.level));
    EXPECT_EQ(log.shownPanels().back(), "victory");
    EXPECT_EQ(log.analytics("level_complete").at(0)["level"], c.level);
    EXPECT_EQ(w.plays("victory_jingle", "MenuEffects"), 1);
  }
}

TEST(Victory, TheTutorialEndsWithItsSetBalanceOnlyTheFirstTime) {
  struct Case {
    int clearedBefore;
    int coinsBefore;
    int balanceBeforeTally;
  };
  // Both rows win level 2 with 800 coins. With only level 1 cleared before, the balance is set to
  // 300; with level 6 already cleared it is left at 800.
  for (const Case c : {Case{1, 800, 300}, Case{6, 800, 800}}) {
    PanelsWorld w(2);
    ProgressStore::SetInt("Stage1ClearLevel", c.clearedBefore);
    ProgressStore::SetInt("TotalCoins", c.coinsBefore);
    w.pastObjectives();
    w.manager->GameOver_Victory();
    EXPECT_EQ(ProgressStore::GetInt("TuT"), 1);
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), c.balanceBeforeTally) << "cleared before: " << c.clearedBefore;
    tallyToTheEnd(w);
    // The tally is added on top of the balance that was set, so it must be paid after that and not
    // be overwritten by it.
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), c.balanceBeforeTally + w.coins->TotalCoinScore);
  }
}

TEST(Victory, TheBattleEndsOnce) {
  PanelsWorld w;
  w.pastObjectives();
  w.manager->GameOver_Victory();
  // The first ending stands: the later defeat opens no revive panel, and the later victory plays
  // no second jingle.
  w.manager->GameOver_Fail();
  w.manager->GameOver_Victory();
  EXPECT_FALSE(PanelsWorld::shown(w.manager->revivePanel));
  EXPECT_EQ(w.plays("victory_jingle"), 1);
}

// ---- The double-coin video ----

// Without a ready video the double-coin button is off and a note under it says why.
TEST(DoubleCoins, TheOfferSaysWhyItIsOffWithoutAVideo) {
  for (const Outcome ads : {Outcome::None, Outcome::Watched}) {
    PanelsWorld w;
    w.ads.setOutcome(ads);
    w.pastObjectives();
    w.manager->GameOver_Victory();
    tallyToTheEnd(w);
    // Outcome::None means that no video is ready; the other outcome leaves one to watch. The
    // button and its note must show opposite states.
    const bool ready = ads != Outcome::None;
    EXPECT_EQ(w.manager->doubleCoinButton->interactable(), ready);
    EXPECT_EQ(PanelsWorld::shown(w.manager->noVideoNote), !ready);
  }
}

// The result panel is not silent once its jingle is over: a quiet loop follows, until a way
// out starts the music of where it leads.
TEST(ResultMusic, AQuietLoopFollowsTheJingle) {
  for (const bool victory : {true, false}) {
    SCOPED_TRACE(victory ? "victory" : "defeat");
    PanelsWorld w;
    w.pastObjectives();
    if (victory) {
      w.manager->GameOver_Victory();
    } else {
      loseForGood(w);
    }
    const platform::AudioClip* jingle = victory ? w.manager->levelCompleteSound : w.manager->levelFailSound;
    ASSERT_NE(jingle, nullptr);
    const auto looping = [&] { return w.sound->musicSource->clip() == w.sound->resultMusic; };
    // stepUntil() returns the time it waited, so the lower bound below can tell a loop that
    // followed the jingle from one that cut into it. The two extra seconds are room for the
    // change.
    const double waited = w.stepUntil(looping, jingle->length() + 2.0);
    EXPECT_TRUE(looping());
    EXPECT_GE(waited, jingle->length()) << "not over the jingle";
    EXPECT_TRUE(w.sound->musicSource->isPlaying());
    EXPECT_EQ(w.sound->musicSource->clip()->name(), "result_loop");
    EXPECT_TRUE(w.sound->musicSource->loop());
  }
}

TEST(DoubleCoins, AWatchedVideoPaysTheTotalOnceMore) {
  // The field extra is how many more times the total is paid. With a total of 100 and 50 coins
  // before, a watched video ends at 250 and a skipped one at 150.
  struct Case {
    Outcome ads;
    bool offered;
    int extra;
  };
  for (const Case c :
       {Case{Outcome::Watched, true, 1}, Case{Outcome::Skipped, true, 0}, Case{Outcome::None, false, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.ads));
    PanelsWorld w;
    w.ads.setOutcome(c.ads);
    ProgressStore::SetInt("TotalCoins", 50);
    w.pastObjectives();
    w.coins->killScore = 30;
    w.manager->GameOver_Victory();
    EXPECT_EQ(PanelsWorld::control("DoubleCoinRewardButton"), nullptr) << "not offered before the tally is paid";
    tallyToTheEnd(w);
    const int total = w.coins->TotalCoinScore;
    // Without a ready video the click itself fails, so the same line also checks whether the offer
    // was made.
    ASSERT_EQ(PanelsWorld::click("DoubleCoinRewardButton"), c.offered);
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 50 + total + c.extra * total);
    if (c.extra > 0) {
      EXPECT_EQ(PanelsWorld::text(w.manager->victoryScore), std::to_string(2 * total));
      EXPECT_EQ(PanelsWorld::control("DoubleCoinRewardButton"), nullptr) << "one double per battle";
      // Setting the flag by hand stands for one more open request. The first report uses it up and
      // pays the total, and the second finds no request. The purse ends at the 50 coins plus three
      // totals: tally, video and this report.
      w.manager->rewardTemp = true;
      w.manager->DoubleCoinSucceeded();
      w.manager->DoubleCoinSucceeded();
      EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 50 + 2 * total + total) << "a report pays once per request";
    }
  }
}

TEST(DoubleCoins, AReportWithoutARequestPaysNothing) {
  PanelsWorld w;
  w.pastObjectives();
  w.manager->GameOver_Victory();
  tallyToTheEnd(w);
  const int coins = ProgressStore::GetInt("TotalCoins");
  // No video was asked for, so there is no open request that this report could settle.
  w.manager->DoubleCoinSucceeded();
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), coins);
}

// ---- Coins at the top of their range ----

// A career's coins and one battle's bars stop at the top of the 32-bit range: a win never
// saves a negative balance, and the doubled total never turns negative on the panel.
TEST(TopOfTheRange, AWinAtTheTopSavesTheTopAndAWatchedDoubleKeepsIt) {
  constexpr int kTop = std::numeric_limits<std::int32_t>::max();
  struct Case {
    int coinsBefore;
    int kill;
  };
  // The first purse is already full, the second has room for 10 more coins, and the third reaches
  // the top through the battle's own bars, before the purse is involved.
  for (const Case c : {Case{kTop, 30}, Case{kTop - 10, 30}, Case{100, kTop}}) {
    SCOPED_TRACE(testing::Message() << "coins " << c.coinsBefore << ", kill " << c.kill);
    PanelsWorld w;
    w.ads.setOutcome(Outcome::Watched);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    ProgressStore::SetInt("TotalCoins", c.coinsBefore);
    w.pastObjectives();
    w.coins->killScore = c.kill;
    // Loot equals kill, so in the last case two bars of 2147483647 have to be added without
    // leaving the range.
    w.coins->lootScore = c.kill;
    w.manager->GameOver_Victory();
    tallyToTheEnd(w);
    ASSERT_TRUE(w.manager->tallySaved());
    // A sum that wrapped past the top would come out negative, so the sign is enough to check
    // here.
    EXPECT_GT(w.coins->doubleScore, 0);
    EXPECT_GT(w.coins->TotalCoinScore, 0);
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), kTop);
    ASSERT_TRUE(PanelsWorld::click("DoubleCoinRewardButton"));
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), kTop);
    // In the last case the doubled total would also pass the top, so the panel's text is searched
    // for a minus sign.
    EXPECT_EQ(PanelsWorld::text(w.manager->victoryScore).find('-'), std::string::npos)
        << PanelsWorld::text(w.manager->victoryScore);
  }
}

// ---- Pause ----

TEST(Pause, StopsAndResumesTheBattle) {
  // The kind of player changes only one thing in this test: a new player's pause panel has no way
  // to the level map.
  for (const char* newUser : {"No", "Yes"}) {
    SCOPED_TRACE(newUser);
    PanelsWorld w;
    ProgressStore::SetString("NewUser", newUser);
    w.pastObjectives();
    ASSERT_TRUE(PanelsWorld::click("PauseGame"));
    BattlePanels& m = *w.manager;
    EXPECT_TRUE(PanelsWorld::shown(m.pausePanel));
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(w.context().firingAllowed);
    EXPECT_TRUE(w.context().anyPanel);
    EXPECT_TRUE(Services::sound()->isPause);
    EXPECT_EQ(PanelsWorld::control("GoToLevelMenu_Pause") != nullptr, std::string(newUser) == "No");

    ASSERT_TRUE(PanelsWorld::click("SoundSetting"));
    EXPECT_FALSE(PanelsWorld::shown(m.pausePanel));
    EXPECT_TRUE(PanelsWorld::shown(m.settingPanel));
    // Each switch offers the change it would make, so with the music on only the one that turns it
    // off is there.
    EXPECT_NE(PanelsWorld::control("TurnMusicOff"), nullptr) << "the switches show the stored setting";
    EXPECT_EQ(PanelsWorld::control("TurnMusicOn"), nullptr);
    ASSERT_TRUE(PanelsWorld::click("BackFromSetting"));
    // The settings lead back to the pause panel and not straight into the battle, so resuming
    // always takes a second tap.
    EXPECT_TRUE(PanelsWorld::shown(m.pausePanel));

    ASSERT_TRUE(PanelsWorld::click("ResumeGame"));
    EXPECT_FALSE(PanelsWorld::shown(m.pausePanel));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(w.context().firingAllowed);
    EXPECT_FALSE(w.context().anyPanel);
    EXPECT_FALSE(Services::sound()->isPause);
  }
}

// ---- The back key ----

// Escape (a phone's back key) steps back as the panels' own controls do: the battle pauses,
// the settings go back to the pause panel, the pause panel resumes; the revive panel waits
// for its potion or its countdown.
TEST(BackKey, PausesTheBattleAndStepsBackThroughItsPanels) {
  PanelsWorld w;
  ProgressStore::SetString("NewUser", "No");
  w.pastObjectives();
  BattlePanels& m = *w.manager;
  w.back();
  EXPECT_TRUE(PanelsWorld::shown(m.pausePanel));
  EXPECT_EQ(Time::timeScale, 0.f);
  ASSERT_TRUE(PanelsWorld::click("SoundSetting"));
  w.back();
  EXPECT_FALSE(PanelsWorld::shown(m.settingPanel));
  EXPECT_TRUE(PanelsWorld::shown(m.pausePanel));
  w.back();
  EXPECT_FALSE(PanelsWorld::shown(m.pausePanel));
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(w.context().anyPanel);

  sink(w);
  ASSERT_TRUE(PanelsWorld::shown(m.revivePanel));
  w.back();
  EXPECT_TRUE(PanelsWorld::shown(m.revivePanel));
  // The key must leave the running countdown alone; closing the panel or stopping the count would
  // take the defeat away.
  EXPECT_TRUE(m.startReviveCountdown);
  EXPECT_FALSE(PanelsWorld::shown(m.pausePanel)) << "no pause over the revive panel";
}

// On the result panel the back key is its level-map button: only once the tally has shown the
// ways out, and never for a new player, who has no map button.
TEST(BackKey, OnTheResultPanelLeadsToTheLevelMapOnceItIsOffered) {
  for (const char* newUser : {"No", "Yes"}) {
    SCOPED_TRACE(newUser);
    EventLog log;
    PanelsWorld w;
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", newUser);
    w.pastObjectives();
    loseForGood(w);
    // This first press comes while the ways out are still hidden, so it must do nothing. The same
    // key is pressed again after the tally.
    w.back();
    EXPECT_TRUE(PanelsWorld::shown(w.manager->victoryNFailedPanel)) << "the tally is still running";
    tallyToTheEnd(w);
    w.back();
    w.frames(1);
    const auto screens = log.of("screen");
    // For a new player the log may hold no screen event at all, so emptiness is tested before the
    // last entry is read.
    const bool left = !screens.empty() && screens.back()["name"] == "LevelSelection";
    EXPECT_EQ(left, std::string(newUser) == "No");
  }
}

// ---- Leaving the battle ----

TEST(Leaving, EachWayOutLoadsItsScreenAndCountsTheReturn) {
  // The panel from which the way out is taken; it decides how the test gets there, and the two
  // result panels first need their tally run to the end.
  enum class From { Pause, Victory, Defeat };
  struct Case {
    const char* handler;
    From from;
    const char* screen;
    // Leaving for the shop or the map adds one, from absent to 1 or from 2 to 3, while a stored -1
    // stays as it is. A restart is no return and keeps its 2.
    int rateUsBefore;  // 0: absent
    int rateUsAfter;
  };
  const Case cases[] = {
      {"NextButton", From::Victory, "ShopMenu", 0, 1},
      {"GoToLevelMenu", From::Defeat, "LevelSelection", 2, 3},
      {"GoToLevelMenu_Pause", From::Pause, "LevelSelection", -1, -1},
      {"RestartCurrentLevel", From::Victory, "Game", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    EventLog log;
    PanelsWorld w;
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    if (c.rateUsBefore != 0) ProgressStore::SetInt("RateUs", c.rateUsBefore);
    w.pastObjectives();
    if (c.from == From::Pause) {
      ASSERT_TRUE(PanelsWorld::click("PauseGame"));
    } else {
      if (c.from == From::Victory) {
        w.manager->GameOver_Victory();
      } else {
        loseForGood(w);
      }
      tallyToTheEnd(w);
    }
    ASSERT_TRUE(PanelsWorld::click(c.handler));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(w.context().anyPanel);
    EXPECT_EQ(ProgressStore::GetInt("RateUs"), c.rateUsAfter);
    // A ship sinking while the screen is left changes nothing.
    w.manager->GameOver_Fail();
    EXPECT_FALSE(PanelsWorld::shown(w.manager->revivePanel));
    // The screen change is looked for only after one more frame, not directly after the click.
    w.frames(1);
    const auto screens = log.of("screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back()["name"], c.screen);
    const auto visits = log.analytics("screen_visit");
    // Both map buttons lead to the same screen, but only the one on the result panel reports a
    // visit; leaving from the pause panel reports none.
    EXPECT_EQ(visits.size(), std::string(c.handler) == "GoToLevelMenu" ? 1u : 0u);
    const bool visit = !visits.empty() && visits[0]["name"] == "LevelSelection_From_InGame";
    EXPECT_EQ(visit, std::string(c.handler) == "GoToLevelMenu");
  }
}

TEST(Leaving, ARestartPlaysTheSameLevelWithItsGifts) {
  struct Case {
    int level, tut;
    bool newUserAgain;
  };
  // The player becomes new again only on level 1 with the tutorial unfinished. The other two rows
  // each change one of these conditions, which shows that both are needed.
  for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{3, 0, false}}) {
    PanelsWorld w(c.level);
    Services::get().level.giftsAmount = 3;
    ProgressStore::SetInt("TuT", c.tut);
    ProgressStore::SetString("NewUser", "No");
    BattlePanels& m = *w.manager;
    // It differs from the 3 set above, so the check below can tell that the restart put the first
    // amount back.
    m.giftOriginalAmount = 2;  // the gift count when the screen was built
    w.pastObjectives();
    ASSERT_TRUE(PanelsWorld::click("PauseGame"));
    ASSERT_TRUE(PanelsWorld::click("RestartCurrentLevel_Pause"));
    EXPECT_EQ(Services::get().level.giftsAmount, 2);
    // A restart ends the running battle without marking the level as ended, which a victory does.
    EXPECT_TRUE(w.context().gameOver);
    EXPECT_FALSE(w.context().levelEnded);
    EXPECT_TRUE(w.context().firingAllowed);
    EXPECT_EQ(ProgressStore::GetString("NewUser"), c.newUserAgain ? "Yes" : "No") << "level " << c.level;
  }
}

// ---- The objectives sequence ----

TEST(Objectives, HoldTheSpawnerThenReleaseItAndUncoverTheBattle) {
  struct Case {
    int level;
    bool heldHere;
  };
  for (const Case c : {Case{3, true}, Case{1, false}}) {
    SCOPED_TRACE(c.level);
    PanelsWorld w(c.level, {wave(0.f, {entry(Types::Snail, 1, 0.f)})});
    // It starts as true so that a hold shows up as a change to false, while on level 1 it must
    // stay true throughout.
    bool started = true;
    fakes::Tutorial tutorial(w.context());
    tutorial.setStarted = [&](bool s) { started = s; };
    int introductions = 0;
    fakes::Introductions intro(w.context());
    intro.afterObjective = [&] { ++introductions; };
    w.spawner->readyToSpawn = !c.heldHere;
    w.frames(2);
    EXPECT_TRUE(w.context().anyPanel);
    EXPECT_EQ(started, !c.heldHere);
    EXPECT_EQ(ProgressStore::GetFloat("BossHealthDamage"), 0.f);
    w.step(0.45);
    EXPECT_TRUE(PanelsWorld::shown(w.manager->objectivePanel));
    EXPECT_EQ(w.spawner->waveActivate, !c.heldHere) << "held back for 2.4 s";
    // Together with the 0.45 s and the two frames before, this comes just past the 2.4 s at which
    // the spawner is released.
    w.step(2.0);
    EXPECT_TRUE(w.spawner->waveActivate) << "released after 2.4 s";
    EXPECT_TRUE(started);
    EXPECT_FALSE(PanelsWorld::shown(w.manager->objectivePanel)) << "no monster comes behind the panel";
    EXPECT_FALSE(w.context().anyPanel);
    EXPECT_EQ(introductions, 0);
    // The introduction is due at 2.4 + 1.7 = 4.1 s. The steps now add up to 4.15 s and two frames,
    // so it has come, and it must have come only once.
    w.step(1.7);
    EXPECT_EQ(introductions, 1) << "a new kind's introduction follows 1.7 s later";
  }
}
