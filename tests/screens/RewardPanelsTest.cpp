// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "rewards/LuckWheel.h"
#include "rewards/TimeSource.h"
#include "screens/LuckWheelPanelBuilder.h"
#include "screens/Screens.h"

namespace {

// Puts the wheel panel on a bare host screen and spins it with real physics steps, checking that
// the slice it names and pays is the one it stops on. Panels replaces the network and the rewarded
// videos with scripted ones, so a run depends on the random seed and not on outside services. Each
// test that varies the wheel seeds Random before creating Panels, because the resting angle is
// already settled once the panel is built. LuckWheel::sliceAt turns the body's rotation into a
// slice and serves as the independent answer.
constexpr double kFrame = 1.0 / 60.0;

struct Panels {
  Panels() {
    platform::ProgressStore::attach(&progress);
    platform::SettingsStore::attach(&settings);
    platform::HttpClient::setCurrent(&http);
    platform::RewardedVideo::setCurrent(&videos);
    http.replyToAll("01-05-2026/09:03:07");
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    engine.registerScreen("Host", [this](platform::Scene& scene) {
      platform::GameObject& canvas = scene.createObject("Canvas");
      canvas.AddComponent<platform::Canvas>();
      wheel = deckguard::screens::buildLuckWheelPanel(scene, canvas);
    });
    deckguard::screens::startServices(engine, {.timeUrl = "http://127.0.0.1:9/Time.php"});
    engine.loadSceneNow("Host");
    engine.run(0.1, kFrame);
  }
  ~Panels() {
    platform::RewardedVideo::setCurrent(nullptr);
    platform::HttpClient::setCurrent(nullptr);
    platform::ProgressStore::attach(nullptr);
    platform::SettingsStore::attach(nullptr);
  }
  platform::KeyValueStore progress, settings;
  platform::ScriptedHttpClient http;
  platform::ScriptedRewardedVideo videos{platform::ScriptedRewardedVideo::Outcome::Watched};
  platform::Engine engine;
  deckguard::screens::LuckWheelPanel wheel;
};

}  // namespace

// More seeds for a longer look: DECKGUARD_WHEEL_SEEDS=100.
const std::uint64_t kSeeds =
    std::getenv("DECKGUARD_WHEEL_SEEDS") ? std::stoull(std::getenv("DECKGUARD_WHEEL_SEEDS")) : 10;

TEST(RewardPanels, TheWheelPaysTheSliceThePointerStopsOn) {
  int checked = 0;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    platform::Random::seed(seed);
    Panels p;
    ASSERT_TRUE(p.wheel.root);
    p.wheel.root->SetActive(true);
    p.engine.run(0.2, kFrame);
    deckguard::LuckWheel& wheel = *p.wheel.wheel;
    auto* spin = platform::Button::findByHandler("Spin");
    ASSERT_NE(spin, nullptr);
    spin->click();
    ASSERT_TRUE(wheel.started) << seed;
    // Allows 1200 frames, twenty seconds, for the wheel to halt and the reward to finish flying.
    // The assertion after the loop tells a finished spin from a timeout.
    for (int i = 0; i < 60 * 20 && !(wheel.halted && !wheel.flying); ++i) p.engine.step(kFrame);
    ASSERT_TRUE(wheel.halted && !wheel.flying) << seed;
    float offBoundary = 0.f;
    const int top = deckguard::LuckWheel::sliceAt(wheel.wheelBody->rotation(), offBoundary);
    // A wheel that stops with a peg still under the tip may name the slice the peg leads to.
    if (offBoundary < 4.f) continue;
    ++checked;
    EXPECT_EQ(wheel.sliceUnderPointer, top) << "seed " << seed << ", wheel at " << wheel.wheelBody->rotation();
    // Slices are numbered from 1 and stored from 0, hence the minus one.
    const auto& reward = wheel.slices[static_cast<std::size_t>(top - 1)].reward;
    EXPECT_EQ(wheel.wonReward.amount, reward.amount) << seed;
  }
  // Skipped seeds must not empty the test: with the usual 10 seeds at least 6 have to be compared,
  // with 100 at least 60.
  EXPECT_GE(checked, static_cast<int>(kSeeds * 6 / 10));
}

TEST(RewardPanels, ThePointerClicksOverEveryPegItPasses) {
  platform::Random::seed(3);
  Panels p;
  p.wheel.root->SetActive(true);
  p.engine.run(0.2, kFrame);
  deckguard::LuckWheel& wheel = *p.wheel.wheel;
  wheel.Spin();
  std::vector<int> seen{wheel.sliceUnderPointer};
  // While it turns forward (the settling nudge may step back over the last peg).
  p.engine.step(kFrame);
  for (int i = 0; i < 60 * 20 && wheel.wheelBody->angularVelocity() < 0.f; ++i) {
    p.engine.step(kFrame);
    // Only changes are recorded, so each new entry stands for one peg passed.
    if (wheel.sliceUnderPointer != seen.back()) seen.push_back(wheel.sliceUnderPointer);
  }
  // The list starts with the resting slice, so nine entries mean eight pegs, one full turn of the
  // eight slices.
  ASSERT_GT(seen.size(), 8u) << "more than one turn";
  for (std::size_t i = 1; i < seen.size(); ++i) {
    // The numbers fall as the wheel turns and wrap from 1 to 8: after 2, 1 comes 8. Going from 3
    // to 1 would mean a skipped peg.
    EXPECT_EQ(seen[i], seen[i - 1] == 1 ? 8 : seen[i - 1] - 1) << "a peg was skipped at step " << i;
  }
}

TEST(RewardPanels, TheWheelRestsAnywhereAndNamesTheSliceUnderThePointer) {
  std::set<int> rests;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    platform::Random::seed(seed);
    Panels p;
    const deckguard::LuckWheel& wheel = *p.wheel.wheel;
    float fromEdge = 0.f;
    // Holds before any spin: the named slice has to agree with the angle the wheel was built at.
    // The distance to the edge is an output the call requires and is not used here.
    EXPECT_EQ(wheel.sliceUnderPointer, deckguard::LuckWheel::sliceAt(wheel.wheelBody->rotation(), fromEdge)) << seed;
    rests.insert(wheel.sliceUnderPointer);
  }
  EXPECT_GE(rests.size(), 5u) << "the first spin of a visit does not always start on slice 1";
}

TEST(RewardPanels, TheBackButtonHidesThePanelOrCallsTheHost) {
  Panels p;
  p.wheel.root->SetActive(true);
  p.engine.step(kFrame);
  auto* back = platform::Button::findByHandler("BackSpinWheel");
  ASSERT_NE(back, nullptr);
  back->click();
  EXPECT_FALSE(p.wheel.root->activeSelf());
}
