// SPDX-License-Identifier: MIT
// The battle's sound as a device would mix it: the null backend mixes every voice through the
// master bus while whole battles play, and the loudest sample of the mix is measured.
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/ScriptDriver.h"
#include "app/SimScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "screens/Screens.h"

namespace {

struct Peaks {
  float in = 0.f;   // the sum of the voices, before the limiter
  float out = 0.f;  // what the device is given
  bool ended = false;
};

// Plays `level` as a returning player (autofiring when `aim`) until its tally is paid.
Peaks playAndMeasure(int level, bool aim) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  for (const char* key : {"TuT", "DynamiteTutorial"}) platform::ProgressStore::SetInt(key, 1);
  platform::ProgressStore::SetInt("BoostTutorial", 2);
  platform::ProgressStore::SetString("NewUser", "No");
  // Every kind met before: an introduction plays no loud cue of its own, it only holds the
  // monsters back, and the measure is of the battle's cues as they fall without it.
  for (int kind = 0; kind < 20; ++kind) platform::ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
  platform::Random::seed(3);
  Peaks peaks;
  bool ended = false;
  platform::EventTrace::setSink(
      [&](std::string_view kind, const nlohmann::json&) { ended = ended || kind == "result"; });
  {
    platform::Engine engine;
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    platform::NullAudioBackend* audio = platform::AudioSystem::current()->nullBackend();
    audio->mixThroughBus(true);
    std::string error;
    EXPECT_TRUE(deckguard::screens::selectLevel(level, error)) << error;
    engine.loadSceneNow("Game");
    auto actions = deckguard::app::parseScript(
        aim ? R"([{"t": 0, "autofire": true}, {"t": 0, "collect": true}])" : "[]", {}, error);
    deckguard::app::ScriptDriver driver(*actions);
    while (!ended && platform::Time::realtimeSinceStartup < 400.0) {
      driver.beforeFrame(engine);
      engine.step(1.0 / 60.0);
    }
    peaks.in = audio->bus()->peakIn();
    peaks.out = audio->bus()->peakOut();
  }
  platform::EventTrace::setSink(nullptr);
  platform::ProgressStore::attach(nullptr);
  peaks.ended = ended;
  return peaks;
}

}  // namespace

// A won battle full of shots, hits, deaths and coins, and a lost one with its countdown and
// defeat sequence. The device never gets full scale; the cues' own levels keep a busy
// battle's loudest moment (a multi-kill's two deaths, coins and banner over a shot and the
// music) and a defeat's (two monsters biting in the frame of the blow that sinks the ship,
// with the countdown starting) within a few decibels of the limiter.
TEST(Mix, ABusyBattleAndADefeatStayBelowFullScale) {
  struct Case {
    const char* name;
    int level;
    bool aim;
    float mostBeforeTheLimiter;
  };
  for (const Case c : {Case{"busy battle, level 10", 10, true, 1.5f}, Case{"defeat, level 3", 3, false, 1.3f}}) {
    SCOPED_TRACE(c.name);
    const Peaks p = playAndMeasure(c.level, c.aim);
    EXPECT_TRUE(p.ended) << "the battle reached its tally";
    std::printf("[ mix ] %s: peak %.3f before the limiter, %.3f after\n", c.name, p.in, p.out);
    EXPECT_LT(p.out, 1.f);
    EXPECT_LT(p.in, c.mostBeforeTheLimiter);
  }
}
