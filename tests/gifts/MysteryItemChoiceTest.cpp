// SPDX-License-Identifier: MIT
// The choice of a gift box's item: every rule with the draws that lead to it, the refusals
// by "LastGift", the first gifts of the tutorial levels, and the two uses of the explosive draw.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gifts/MysteryItemChoice.h"

namespace {

using deckguard::MysteryItemChoice;
using Item = MysteryItemChoice::Item;
using Situation = MysteryItemChoice::Situation;

// Hands out the given draws in order and checks each one's range.
struct Draws {
  std::deque<int> values;
  std::vector<std::pair<int, int>> ranges;
  int operator()(int a, int b) {
    ranges.emplace_back(a, b);
    if (values.empty()) {
      ADD_FAILURE() << "an unexpected draw in [" << a << ", " << b << ")";
      return a;
    }
    const int v = values.front();
    values.pop_front();
    EXPECT_GE(v, a);
    EXPECT_LT(v, b);
    return v;
  }
};

Situation played(std::string lastGift, int slot2, int slot3, std::vector<int> explosives, int level = 3) {
  Situation s;
  s.dynamiteTutorialDone = true;
  s.freeCoinFirst = 3;
  s.lastGift = std::move(lastGift);
  s.weaponSlot2 = slot2;
  s.weaponSlot3 = slot3;
  s.anyExplosiveSlot = !explosives.empty();
  s.activePowerups = std::move(explosives);
  s.levelNumber = level;
  return s;
}

struct Case {
  const char* name;
  Situation situation;
  std::vector<int> draws;  // r (1..100), randomGift (1, 2), then randomValue draws
  Item item;
  const char* rule;
  const char* lastGift;  // nullptr: unchanged
  int weaponId = 0;
  int explosiveTemplate = 0;
  int explosiveTarget = 0;
};

class Rules : public ::testing::TestWithParam<Case> {};

TEST_P(Rules, GiveTheirItemAndRememberIt) {
  const Case& c = GetParam();
  Draws draws{{c.draws.begin(), c.draws.end()}, {}};
  const auto choice = MysteryItemChoice::choose(c.situation, 30, std::ref(draws));
  EXPECT_EQ(choice.rule, c.rule);
  EXPECT_EQ(choice.item, c.item);
  if (c.lastGift == nullptr) {
    EXPECT_FALSE(choice.lastGift.has_value());
  } else {
    ASSERT_TRUE(choice.lastGift.has_value());
    EXPECT_EQ(*choice.lastGift, c.lastGift);
  }
  if (c.item == Item::Ammunition) {
    EXPECT_EQ(choice.weaponId, c.weaponId);
  }
  if (c.item == Item::Explosive) {
    EXPECT_EQ(choice.explosiveTemplate, c.explosiveTemplate);
    EXPECT_EQ(choice.explosiveTarget, c.explosiveTarget);
  }
  EXPECT_TRUE(draws.values.empty()) << "every planned draw was taken";
}

INSTANTIATE_TEST_SUITE_P(
    MysteryItemChoice, Rules,
    ::testing::Values(
        Case{"plain coins", played("W_2_1", 3, 4, {0}), {30}, Item::Coin, "3", "Coin"},
        Case{"never coins twice by the plain draw",
             played("Coin", 0, 0, {0}),
             {10, 1, 0, 0},
             Item::Explosive,
             "5f",
             "P_0",
             0,
             0,
             0},
        Case{"5a: slot 3 of two", played("Coin", 3, 4, {}), {31, 1, 0}, Item::Ammunition, "5a", "W_2_2", 4},
        Case{"5b: slot 2 of two", played("Coin", 3, 4, {}), {31, 1, 1}, Item::Ammunition, "5b", "W_2_1", 3},
        Case{"5a refuses itself: 5c-d do not hold, 5e gives coins",
             played("W_2_2", 3, 4, {}),
             {31, 1, 0},
             Item::Coin,
             "5e",
             "Coin"},
        Case{"5c: slot 2 alone", played("Coin", 5, 0, {}), {31, 1, 0}, Item::Ammunition, "5c", "W_1_0", 5},
        Case{"5c refuses itself: 5e", played("W_1_0", 5, 0, {}), {31, 1, 1}, Item::Coin, "5e", "Coin"},
        Case{"5d: slot 3 alone", played("Coin", 0, 7, {}), {31, 1, 1}, Item::Ammunition, "5d", "W_2_0", 7},
        Case{"5f without any slot still gives coins", played("Coin", 0, 0, {}), {90, 1, 0}, Item::Coin, "5f", "Coin"},
        Case{"after an explosive the ammunition family gives coins",
             played("P_1", 0, 0, {0, 4}),
             {90, 1, 1},
             Item::Coin,
             "5e",
             "Coin"},
        Case{"5f uses the draw as the kind before level 5",
             played("Coin", 0, 0, {2, 6}),
             {90, 1, 0, 1},
             Item::Explosive,
             "5f",
             "P_1",
             0,
             1,
             1},
        Case{"5f takes the first template from level 5 on",
             played("Coin", 0, 0, {2, 6}, 5),
             {90, 1, 0, 1},
             Item::Explosive,
             "5f",
             "P_1",
             0,
             0,
             1},
        Case{"6 uses the draw as a position among the kinds",
             played("Coin", 3, 4, {2, 6}),
             {90, 2, 1},
             Item::Explosive,
             "6",
             "P_1",
             0,
             6,
             6},
        Case{"6 refuses the same drawn position", played("P_0", 3, 4, {2, 6}), {90, 2, 0}, Item::Coin, "6", "Coin"},
        Case{"6 without any slot gives coins", played("Coin", 3, 4, {}), {90, 2}, Item::Coin, "6", "Coin"},
        Case{"a slot holding the shotgun gives coins, not a missing item",
             played("Coin", 1, 0, {}),
             {31, 1, 0},
             Item::Coin,
             "5c",
             "Coin"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(MysteryItemChoice, TheTutorialsFirstGiftIsTheDynamiteThenCoinsWithoutDrawing) {
  Situation s = played("W_2_1", 3, 4, {0, 3});
  s.dynamiteTutorialDone = false;
  s.freeCoinFirst = 0;
  Draws none{{}, {}};
  const auto first = MysteryItemChoice::choose(s, 30, std::ref(none));
  EXPECT_EQ(first.rule, "1");
  EXPECT_EQ(first.item, Item::Explosive);
  EXPECT_EQ(first.explosiveTemplate, 0);
  EXPECT_EQ(first.explosiveTarget, 0);
  EXPECT_EQ(first.freeCoinFirst, MysteryItemChoice::kDynamiteChosen);
  EXPECT_FALSE(first.lastGift.has_value());

  s.dynamiteTutorialDone = true;
  s.freeCoinFirst = MysteryItemChoice::kDynamiteArrived;
  const auto second = MysteryItemChoice::choose(s, 30, std::ref(none));
  EXPECT_EQ(second.rule, "2");
  EXPECT_EQ(second.item, Item::Coin);
  EXPECT_FALSE(second.lastGift.has_value()) << "the free coins leave LastGift as it was";
  EXPECT_TRUE(none.ranges.empty());
}

// Two boxes in a row never give the same ammunition by the same rule: each rule refuses the
// LastGift it writes, whatever the draws.
TEST(MysteryItemChoice, NoAmmunitionRuleGivesTwiceInARow) {
  for (const auto& [s2, s3] : {std::pair{3, 4}, std::pair{5, 0}, std::pair{0, 7}}) {
    for (int v = 0; v < 2; ++v) {
      Situation s = played("Coin", s2, s3, {});
      Draws first{{31, 1, v}, {}};
      const auto a = MysteryItemChoice::choose(s, 30, std::ref(first));
      if (a.item != Item::Ammunition) continue;
      s.lastGift = *a.lastGift;
      Draws again{{31, 1, v}, {}};
      const auto b = MysteryItemChoice::choose(s, 30, std::ref(again));
      EXPECT_NE(b.rule, a.rule) << s2 << " " << s3 << " " << v;
    }
  }
}

}  // namespace

// The odds a box shows: the chance of each kind over every draw the procedure can make, worked
// out by hand from the rules for each situation.
struct OddsCase {
  const char* name;
  Situation situation;
  double coin, ammunition, explosive;
};

class Odds : public testing::TestWithParam<OddsCase> {};

TEST_P(Odds, AreTheRulesChancesAndAddUpToOne) {
  const OddsCase& c = GetParam();
  const MysteryItemChoice::Odds odds = MysteryItemChoice::odds(c.situation, 30);
  EXPECT_NEAR(odds.coin, c.coin, 1e-9);
  EXPECT_NEAR(odds.ammunition, c.ammunition, 1e-9);
  EXPECT_NEAR(odds.explosive, c.explosive, 1e-9);
  EXPECT_NEAR(odds.coin + odds.ammunition + odds.explosive, 1.0, 1e-9);
}

Situation tutorialDue() {
  Situation s = played("", 2, 0, {0});
  s.dynamiteTutorialDone = false;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    MysteryItemChoice, Odds,
    testing::Values(
        // 30 coins by rule 3; ammunition first gives slot 2's (5c); explosive first has no slot: coins.
        OddsCase{"OnlySlot2", played("", 2, 0, {}), 0.65, 0.35, 0.0},
        // Everything falls to coins (rule 5f and rule 6 without an explosive slot).
        OddsCase{"NothingButCoins", played("Coin", 0, 0, {}), 1.0, 0.0, 0.0},
        // Rule 3 refuses coins after coins: half ammunition (5a or 5b), half explosives (6).
        OddsCase{"AfterCoins", played("Coin", 2, 3, {0, 1}), 0.0, 0.5, 0.5},
        // After slot 3's ammunition: 5a refuses, so its draw falls to coins (5e).
        OddsCase{"AfterSlot3Ammunition", played("W_2_2", 2, 3, {0}), 0.3 + 0.175, 0.175, 0.35},
        OddsCase{"DynamiteTutorial", tutorialDue(), 0.0, 0.0, 1.0}),
    [](const testing::TestParamInfo<OddsCase>& info) { return std::string(info.param.name); });
