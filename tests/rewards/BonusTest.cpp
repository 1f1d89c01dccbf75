// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "rewards/BonusArrow.h"
#include "rewards/WeightedDraw.h"

using deckguard::BonusArrow;
using deckguard::BonusItem;
using deckguard::WeightedDraw;
using rewards_test::RewardsWorld;

namespace {
// Builds one item per percentage, with ids counting from 1 and angles from 0 in steps of 90.
// Braced values are evaluated left to right, so the angle sees the id already raised: the first
// item gets 90 × (2 - 2) = 0, the second 90.
std::vector<BonusItem> items(std::initializer_list<float> percents) {
  std::vector<BonusItem> list;
  int id = 1;
  for (float p : percents) list.push_back({id++, p, 90.f * static_cast<float>(id - 2)});
  return list;
}
}  // namespace

TEST(WeightedDraw, SortsByWeightLargestFirstAndWalksTheRest) {
  auto list = items({20, 50, 30});
  struct Case {
    float r;
    std::size_t index;
  };
  // The weights sort to 50, 30, 20, so the running limits are 0.5, 0.8 and 1. A draw exactly on a
  // limit belongs to the item that ends there: 0.5 gives index 0 and 0.8 gives index 1.
  for (const Case& c : {Case{0.f, 0}, Case{0.5f, 0}, Case{0.6f, 1}, Case{0.8f, 1}, Case{0.95f, 2}, Case{1.f, 2}}) {
    const auto result = WeightedDraw::choose(list, c.r);
    ASSERT_TRUE(result.index) << c.r;
    EXPECT_EQ(*result.index, c.index) << c.r;
  }
  // choose() reorders the caller's list in place, and the index it returns counts in that new
  // order, not in the order the items were given.
  EXPECT_EQ((std::vector<int>{list[0].id, list[1].id, list[2].id}), (std::vector<int>{2, 3, 1})) << "50, 30, 20";
}

TEST(WeightedDraw, RefusesWeightsOverAHundredPercentButNotRounding) {
  auto tooMuch = items({50, 40, 20});
  EXPECT_EQ(WeightedDraw::ChoiceRandom(tooMuch).error, "Overall probability is greater than 1");
  auto exact = items({10, 20, 30, 40});
  EXPECT_TRUE(WeightedDraw::ChoiceRandom(exact).index) << "adds up to 100 percent in float";
  std::vector<BonusItem> none;
  EXPECT_FALSE(WeightedDraw::ChoiceRandom(none).index);
  // A total below 100 percent is accepted. With 30 and 20 the second item covers the range above
  // 0.3 up to 0.5, so a draw of 0.5 still finds it.
  auto under = items({30, 20});
  EXPECT_EQ(*WeightedDraw::choose(under, 0.5f).index, 1u);
}

TEST(WeightedDraw, DrawsFollowTheWeights) {
  // Given in descending order already, so the sort moves nothing and each count lines up with the
  // weight written here.
  auto list = items({50, 30, 20});
  std::array<int, 3> counts{};
  for (int i = 0; i < 10000; ++i) ++counts[*WeightedDraw::ChoiceRandom(list).index];
  // For 10000 draws the standard deviation is at most 50, so a margin of 300 is six deviations and
  // chance failures are very rare.
  EXPECT_NEAR(counts[0], 5000, 300);
  EXPECT_NEAR(counts[1], 3000, 300);
  EXPECT_NEAR(counts[2], 2000, 300);
}

TEST(BonusArrow, TurnsOnceRoundToTheDrawnSlotTickingAtEachMark) {
  RewardsWorld w;
  platform::AudioClip tick{"tick", std::vector<float>(441, 0.f)}, done{"done", std::vector<float>(441, 0.f)};
  BonusArrow* arrow = nullptr;
  w.buildMenu = [&](platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("Bonus");
    arrow = &o.AddComponent<BonusArrow>();
    arrow->bonusItems = {{7, 100.f, 120.f}};  // only one slot can win
    arrow->tickSound =
        &scene.createObject("Tick", &o).AddComponent<platform::AudioSource>(platform::AudioSource::Settings{});
    arrow->tickSound->setClip(&tick);
    arrow->choiceEndedSound =
        &scene.createObject("Done", &o).AddComponent<platform::AudioSource>(platform::AudioSource::Settings{});
    arrow->choiceEndedSound->setClip(&done);
  };
  w.visit();
  w.frames(1);
  // These two have no weight and can't win, but they still count as slots for the spacing of the
  // marks.
  arrow->bonusItems.push_back({8, 0.f, 240.f});
  arrow->bonusItems.push_back({9, 0.f, 0.f});  // three slots: marks every 120 degrees
  arrow->arrowAngle = 30.f;
  arrow->ChoiceRandom();
  EXPECT_EQ(arrow->lastChoice, 7);
  w.step(20.0);
  EXPECT_FALSE(arrow->turning);
  // The arrow makes a full round beyond the slot's angle, 120 + 360 = 480, and the stored angle
  // ends up back within one circle. The mark after 390 would be at 510, past the stop.
  EXPECT_FLOAT_EQ(arrow->arrowAngle, 120.f);
  // From 30 up to 480: marks at 150, 270, 390.
  EXPECT_EQ(w.audio->count("tick"), 3);
  EXPECT_EQ(w.audio->count("done"), 1);
}

TEST(BonusArrow, RefusedWeightsLeaveTheArrowStill) {
  RewardsWorld w;
  BonusArrow* arrow = nullptr;
  w.buildMenu = [&](platform::Scene& scene) { arrow = &scene.createObject("Bonus").AddComponent<BonusArrow>(); };
  w.visit();
  arrow->bonusItems = items({60, 60});
  // The capture has to exist before the draw, because the refusal is reported only through the log
  // and ChoiceRandom() itself gives nothing to check here.
  platform::LogCapture log;
  arrow->ChoiceRandom();
  w.step(1.0);
  EXPECT_FALSE(arrow->turning);
  EXPECT_EQ(arrow->arrowAngle, 0.f);
  EXPECT_TRUE(log.contains("Overall probability is greater than 1"));
}
