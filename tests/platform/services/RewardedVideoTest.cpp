// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EventTrace.h"
#include "platform/services/RewardedVideo.h"

using platform::RewardedVideo;
using platform::ScriptedRewardedVideo;
using Outcome = ScriptedRewardedVideo::Outcome;

namespace {

// Installs a service for one test and takes it away again.
struct CurrentService {
  // Only the pointer is handed over, so the service must outlive this object.
  explicit CurrentService(RewardedVideo* s) { RewardedVideo::setCurrent(s); }
  // Resets to null instead of the earlier service, so a later test can rely on starting with none.
  ~CurrentService() { RewardedVideo::setCurrent(nullptr); }
  CurrentService(const CurrentService&) = delete;
  CurrentService& operator=(const CurrentService&) = delete;
};

}  // namespace

TEST(RewardedVideo, TheScriptedOutcomesAreReadinessAndReports) {
  struct Case {
    Outcome outcome;
    bool ready;
    bool watched;
  };
  for (const Case c :
       {Case{Outcome::Watched, true, true}, Case{Outcome::Skipped, true, false}, Case{Outcome::None, false, false}}) {
    ScriptedRewardedVideo ads(c.outcome);
    // Declared after `ads`, so it is destroyed first and the current pointer is cleared before the
    // service it points to goes.
    CurrentService use(&ads);
    EXPECT_EQ(RewardedVideo::ready("DoubleCoin"), c.ready);
    int reports = 0;
    // Starts as the opposite of the expected answer, so a callback that never runs cannot pass by
    // luck.
    bool watched = !c.watched;
    RewardedVideo::request("DoubleCoin", [&](bool w) {
      ++reports;
      watched = w;
    });
    // Holds for `None` too: a request that had nothing ready still reports once, with false.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(watched, c.watched);
    EXPECT_EQ(ads.requests(), std::vector<std::string>{"DoubleCoin"});
  }
}

TEST(RewardedVideo, WithoutAServiceNothingIsReadyAndARequestPaysNothing) {
  // Depends on each earlier test having cleared its service. If one is left installed, the test
  // stops here.
  ASSERT_EQ(RewardedVideo::current(), nullptr);
  EXPECT_FALSE(RewardedVideo::ready("Spin"));
  int reports = 0;
  bool watched = true;
  RewardedVideo::request("Spin", [&](bool w) {
    ++reports;
    watched = w;
  });
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(watched);
}

TEST(RewardedVideo, RunnerNamesSelectTheOutcome) {
  EXPECT_EQ(ScriptedRewardedVideo::outcomeFromName("watched"), Outcome::Watched);
  EXPECT_EQ(ScriptedRewardedVideo::outcomeFromName("skipped"), Outcome::Skipped);
  EXPECT_EQ(ScriptedRewardedVideo::outcomeFromName("none"), Outcome::None);
  // Names are matched with their case, and an unknown one gives an empty optional instead of a
  // default outcome.
  EXPECT_FALSE(ScriptedRewardedVideo::outcomeFromName("Watched").has_value());
}

TEST(RewardedVideo, EveryOutcomeIsTraced) {
  std::vector<nlohmann::json> seen;
  platform::EventTrace::setSink([&](std::string_view kind, const nlohmann::json& f) {
    if (kind == "ad") seen.push_back(f);
  });
  ScriptedRewardedVideo ads(Outcome::Skipped);
  CurrentService use(&ads);
  // The callback may be null. The trace must be written even when nobody waits for the answer.
  RewardedVideo::request("DoubleCoin", nullptr);
  // The sink refers to the local `seen`, so it is removed before the ASSERT below can leave the
  // test early.
  platform::EventTrace::setSink(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["tag"], "DoubleCoin");
  EXPECT_EQ(seen[0]["watched"], false);
}
