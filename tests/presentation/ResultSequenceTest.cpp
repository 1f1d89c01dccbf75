// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/ContentRoot.h"
#include "panels/PanelsWorld.h"
#include "panels/TallyEvents.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/store/ProgressStore.h"
#include "presentation/ResultSequence.h"
#include "presentation/UnscaledParticles.h"

using deckguard::ResultSequence;
using deckguard::UnscaledParticles;
using panelstest::PanelsWorld;
using platform::Time;

namespace {

// Times below are checked to within two of these frames, because an event can only be noticed at
// the end of the frame it falls in.
constexpr double kFrame = battletest::kFrame;

// Real seconds since the result panel opened, stepping frame by frame until `done`.
template <class F>
double secondsUntil(PanelsWorld& w, double opened, F done, double limit = 8.0) {
  while (!done() && Time::realtimeSinceStartup - opened < limit) w.frames(1);
  // The time runs from `opened`, not from this call, so two calls with the same `opened` give
  // moments on one scale. When `done` stays false, the result is about `limit`, and the caller's
  // comparison with the due time then fails instead of the loop hanging.
  return Time::realtimeSinceStartup - opened;
}

void win(PanelsWorld& w) {
  w.pastObjectives();
  w.manager->GameOver_Victory();
}

}  // namespace

// One scripted win is played up to the count-up, and then its target and step are replaced for
// each case. The text is read after each frame, so the test sees every number the player would.
TEST(ResultPresentation, TheCoinTotalCountsUpInEvenStepsToItsExactEnd) {
  struct Case {
    int total;
    int step;
    bool beforeCap;  // ends by reaching the total, before the 2.5 s cap
  };
  for (const Case c : {Case{0, 1, true}, Case{149, 1, true}, Case{1000, 6, false}}) {
    SCOPED_TRACE(c.total);
    PanelsWorld w;
    win(w);
    ResultSequence& show = *w.panels.presentation;
    w.stepUntil([&] { return show.countingUp; }, 5.0);
    ASSERT_TRUE(show.countingUp);
    // The tally is done by now; the count-up counts what the coin manager says.
    w.coins->TotalCoinScore = c.total;
    show.targetScore = c.total;
    // Integer division would give a step of 0 for a total below kCountUpSteps, and the count would
    // stand still, so such totals step by 1. The 6 expected for 1000 holds while kCountUpSteps
    // lies between 143 and 166.
    show.countUpIncrement = c.total < ResultSequence::kCountUpSteps ? 1 : c.total / ResultSequence::kCountUpSteps;
    std::vector<int> seen;
    int frames = 0;
    // The bound of 400 frames turns an endless count into a failed assertion. As countingUp was
    // just asserted, the loop runs at least once and `seen` is not empty when back() reads it.
    while (show.countingUp && frames < 400) {
      w.frames(1);
      ++frames;
      seen.push_back(std::stoi(show.coinsText->text()));
    }
    ASSERT_FALSE(show.countingUp);
    EXPECT_EQ(seen.back(), c.total);
    EXPECT_EQ(show.coinsText->text(), std::to_string(c.total));
    // The last number is left out because it is the total itself, which need not be a multiple of
    // the step: 1000 is not one of 6. For a total of 0 the count must end in its first frame,
    // since an earlier entry would have to be 1.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
      ASSERT_EQ(seen[i], static_cast<int>(i + 1) * c.step) << "frame " << i;
    }
    // In steps of 6, one a frame, 1000 would take 167 frames; the cap ends the count before that,
    // and the text goes straight to the total.
    EXPECT_EQ(frames * kFrame < ResultSequence::kCountUpCap, c.beforeCap) << frames << " frames";
    EXPECT_EQ(show.coinsText->transform().localScale().x, 1.f);
  }
}

TEST(ResultPresentation, TheCountUpCountsTheWholeTally) {
  PanelsWorld w;
  w.pastObjectives();
  w.coins->killScore = 40;
  w.coins->lootScore = 10;
  w.manager->GameOver_Victory();
  ResultSequence& show = *w.panels.presentation;
  w.stepUntil([&] { return show.countingUp; }, 5.0);
  ASSERT_TRUE(w.manager->tallySaved()) << "every tally step comes before the count-up";
  // The target is compared with the coin manager's total and not with 40 + 10, because the tally
  // has more steps than kills and loot. A target taken before the last step would fall short of
  // it.
  EXPECT_EQ(show.targetScore, w.coins->TotalCoinScore);
  // Three seconds outlast the 2.5 s cap, so the text has reached its end.
  w.step(3.0);
  EXPECT_EQ(show.coinsText->text(), std::to_string(w.coins->TotalCoinScore));
}

TEST(ResultPresentation, BossLevelsGetTheirOwnVictorySound) {
  for (const int level : {5, 10, 20, 30, 15, 3}) {
    SCOPED_TRACE(level);
    PanelsWorld w(level);
    win(w);
    w.frames(1);
    // Level 15 is a multiple of five and still gets the ordinary sound, so a plain "every fifth
    // level" rule would fail here.
    const bool boss = level != 15 && level != 3;
    EXPECT_EQ(w.plays("boss_victory_sting", "GameEffects"), boss ? 1 : 0);
    EXPECT_EQ(w.plays("victory_sting", "GameEffects"), boss ? 0 : 1);
  }
}

TEST(ResultPresentation, TheVictoryPlaysWhileTheClockStandsStill) {
  PanelsWorld w;
  win(w);
  ResultSequence& show = *w.panels.presentation;
  // Nothing steps between the win and this line, so all the times below count from the panel's
  // opening. The checks must stay in time order, as each wait only moves the clock forward.
  const double opened = Time::realtimeSinceStartup;
  const double gameTime = Time::time;
  EXPECT_FALSE(show.levelFailed);
  EXPECT_TRUE(show.playsParticles);
  EXPECT_EQ(show.boat->transform().localScale().x, 0.f) << "the ship pops in later";
  EXPECT_FALSE(show.resultWords->activeSelf());

  // The ship pops in at 1.5 s, swelling to 1.5 and settling back to its size.
  const double popAt = secondsUntil(w, opened, [&] { return show.boat->transform().localScale().x > 0.f; });
  EXPECT_NEAR(popAt, ResultSequence::kPopInAt, 2 * kFrame);
  // The big text comes at 2.2 s and drops from 50 to 1.
  const double textAt = secondsUntil(w, opened, [&] { return show.resultWords->activeSelf(); });
  EXPECT_NEAR(textAt, ResultSequence::kResultTextAt, 2 * kFrame);
  EXPECT_FLOAT_EQ(show.boat->transform().localScale().x, 1.f);
  // This holds only on the frame the text appears; one more step and it would already be
  // shrinking.
  EXPECT_FLOAT_EQ(show.resultWords->transform().localScale().x, ResultSequence::kTextStartScale);
  // By 3.7 s the text has landed, the burst plays and the light behind the ship has grown.
  w.step(1.5);
  EXPECT_FLOAT_EQ(show.resultWords->transform().localScale().x, 1.f);
  auto* burst = show.particles->gameObject().GetComponent<platform::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(show.particles->playing);
  EXPECT_GT(burst->particleCount(), 0) << "the burst moves on real time";
  EXPECT_FLOAT_EQ(show.spinner->transform().localScale().x, 1.f);
  const float angle = show.spinner->transform().localEulerZ();
  w.step(0.5);
  // Half a second of real time turns the light by half of spinSpeed, in degrees. A turn driven by
  // the stopped game clock would give 0.
  EXPECT_NEAR(show.spinner->transform().localEulerZ() - angle, 0.5f * show.spinSpeed, 0.5f);
  EXPECT_NEAR(show.shine->transform().position().x, show.spinner->transform().position().x, 1e-3f);

  // Exact equality: game time has not moved since the panel opened, so everything seen above ran
  // on real time.
  EXPECT_EQ(Time::time, gameTime);
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(w.plays("magic_harp", "GameEffects"), 1) << "the harp sounds once though two shakes ran";
  EXPECT_EQ(w.plays("swoosh", "GameEffects"), ResultSequence::kSwooshes);
  EXPECT_FALSE(show.shaking);
  EXPECT_EQ(show.gameObject().transform().localPosition(), show.originalPos) << "a shake ends where it began";
}

TEST(ResultPresentation, SixSwooshesComeAfterTheDelayAndThenEveryFifthOfASecond) {
  PanelsWorld w;
  win(w);
  const double opened = Time::realtimeSinceStartup;
  std::vector<double> at;
  // The sixth swoosh is due at 0.15 + 5 * 0.2 = 1.15 s, so the window stays open long enough to
  // catch a seventh.
  while (Time::realtimeSinceStartup - opened < 2.5) {
    w.frames(1);
    if (w.plays("swoosh", "GameEffects") > static_cast<int>(at.size()))
      at.push_back(Time::realtimeSinceStartup - opened);
  }
  ASSERT_EQ(at.size(), 6u);
  EXPECT_NEAR(at[0], 0.15, 2 * kFrame);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.2, 2 * kFrame) << "swoosh " << i + 1;
}

TEST(ResultPresentation, TheDefeatRocksTheWreckAndDropsTheTextToItsPlace) {
  PanelsWorld w;
  w.pastObjectives();
  // Unlike win(), the defeat is not announced: the ship's health is emptied and the manager has to
  // notice it, hence the wait for the panel.
  w.ship->health = 0.f;
  w.frames(2);
  w.stepUntil([&] { return PanelsWorld::shown(w.manager->victoryNFailedPanel); }, 10.0);
  ResultSequence& show = *w.panels.presentation;
  EXPECT_TRUE(show.levelFailed);
  EXPECT_FALSE(show.playsParticles);
  w.step(0.15);
  EXPECT_EQ(w.plays("defeat_sting", "GameEffects"), 1) << "the you-lose sound after 0.1 s";
  w.step(3.0);
  EXPECT_FLOAT_EQ(show.failedImage->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(show.boat->transform().localScale().x, 0.f);
  EXPECT_NE(show.failedImage->transform().localEulerZ(), 0.f) << "the wreck rocks";
  EXPECT_FLOAT_EQ(show.resultWords->transform().localScale().x, ResultSequence::kFailedTextScale);
  EXPECT_NEAR(show.resultWords->transform().position().y, show.wreckTextTarget->transform().position().y, 1e-3f);
  EXPECT_EQ(show.spinner->transform().localScale().x, 0.f);
  EXPECT_FALSE(show.shine->activeSelf()) << "no glint on a defeat";
  EXPECT_FALSE(show.particles->playing);
  EXPECT_EQ(w.plays("magic_harp"), 0);
}

// ---- UnscaledParticles ----

TEST(UnscaledParticles, AdvancesItsEffectOnRealTimeOnlyWhileTheClockStandsStill) {
  platform::Engine engine;
  engine.addSystem<platform::ParticleUpdateSystem>();
  platform::ParticleSettings settings;
  settings.playOnAwake = false;
  settings.loop = false;
  // Longer than the 2.5 s the test runs in all, so the effect, which does not loop, neither ends
  // nor starts its cycle time again.
  settings.duration = 10.f;
  settings.rateOverTime = 10.f;
  settings.startLifetime = {5.f, 5.f};
  auto& o = engine.scene().createObject("Burst");
  auto& ps = o.AddComponent<platform::ParticleSystem>(settings);
  auto& par = o.AddComponent<UnscaledParticles>();
  Time::timeScale = 0.f;
  engine.run(0.5, kFrame);
  EXPECT_EQ(ps.particleCount(), 0) << "not told to play";
  par.playing = true;
  engine.run(1.0, kFrame);
  EXPECT_NEAR(ps.cycleTime(), 1.0, 2 * kFrame);
  EXPECT_GT(ps.particleCount(), 0);

  // With the clock running the engine moves the effect, and UnscaledParticles leaves it to it.
  Time::timeScale = 1.f;
  const float before = ps.cycleTime();
  engine.run(1.0, kFrame);
  // Were both the engine and UnscaledParticles to move the effect, the cycle time would grow by 2
  // here instead of 1.
  EXPECT_NEAR(ps.cycleTime() - before, 1.0, 2 * kFrame);
}

// ---- The tally's timeline ----

TEST(TallyTimeline, RaisesTheFiveStepsInOrderBeforeTheCountUpBegins) {
  std::ifstream in(deckguard::contentRoot() / "animations" / "result_panel.json");
  ASSERT_TRUE(in.is_open());
  const auto doc = nlohmann::json::parse(in);
  std::vector<std::pair<double, std::string>> events;
  for (const auto& [name, clip] : doc.at("clips").items()) {
    for (const auto& e : clip.value("events", nlohmann::json::array())) {
      events.emplace_back(e.at("time").get<double>(), e.at("function").get<std::string>());
    }
  }
  // The clips come in the order of their names, not of time, so the events are sorted by time
  // before their order is judged.
  std::sort(events.begin(), events.end());
  std::vector<std::string> order;
  for (const auto& [t, f] : events) {
    order.push_back(f);
    // The count-up starts at this moment; coins from a later event would be missing from its
    // target.
    EXPECT_LT(t, ResultSequence::kResultTextAt + ResultSequence::kCountUpAfter) << f;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"KillScore_Event", "LootScore_Event", "MultiScore_Event",
                                             "HealthScore_Event", "DoubleScore_Event"}));
}

TEST(TallyTimeline, DestroySplashRemovesItsObject) {
  platform::Engine engine;
  auto& o = engine.scene().createObject("Splash");
  o.AddComponent<deckguard::TallyEvents>();
  // The Ref turns false once the object is destroyed, so it can still be asked after the step,
  // when `o` no longer may be used.
  const platform::Ref<platform::GameObject> splash(o);
  platform::AnimationEvent e;
  e.functionName = "DestroySplash";
  EXPECT_TRUE(platform::AnimationEventReceiver::of(o).receive(e));
  engine.step(kFrame);
  EXPECT_FALSE(splash);
}
