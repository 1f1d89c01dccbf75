// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "rewards/RewardContent.h"
#include "support/TempFolder.h"

using deckguard::RewardContent;
using deckguard::RewardType;

// Loads the shipped reward tables and then feeds the wheel loader broken ones. A loader returns a
// value that tests false on failure and puts the reason in the error string passed to it. The
// broken tables are written to a temporary wheel.json, and the message must name both that file
// and the faulty part.
TEST(RewardContent, TheShippedTablesAreComplete) {
  std::string error;
  const auto calendar = RewardContent::calendar(RewardContent::file("calendar.json"), error);
  ASSERT_TRUE(calendar) << error;
  for (const auto& week : *calendar) {
    for (const auto& day : week) EXPECT_GT(day.amount, 0);
  }
  const auto wheel = RewardContent::wheel(RewardContent::file("wheel.json"), error);
  ASSERT_TRUE(wheel) << error;
  // Compared as a total, for example 1 * 60 + 30 = 90.
  EXPECT_EQ(wheel->cooldown.hours * 60 + wheel->cooldown.minutes, 90);
  ASSERT_TRUE(RewardContent::dailyTimer(RewardContent::file("daily_timer.json"), error)) << error;
  ASSERT_TRUE(RewardContent::bonusArrow(RewardContent::file("bonus_arrow.json"), error)) << error;
  const auto reminders = RewardContent::reminders(RewardContent::file("reminders.json"), error);
  ASSERT_TRUE(reminders) << error;
  EXPECT_EQ(reminders->size(), 3u);
}

TEST(RewardContent, ABrokenTableIsRefusedNamingTheRecordAndField) {
  testing_support::TempFolder folder("reward-content");
  struct Case {
    std::string json;
    const char* mentions;
  };
  // Seven valid slices with the array left open: a case adds the eighth and the closing bracket,
  // so the fault is the one thing wrong in its table.
  const std::string slices7 = R"([{"type":"Coin","amount":1},{"type":"Coin","amount":1},{"type":"Coin","amount":1},
      {"type":"Coin","amount":1},{"type":"Coin","amount":1},{"type":"Coin","amount":1},{"type":"Coin","amount":1})";
  // Slices are counted from 1 in messages, so the unknown type in the last entry is reported at
  // "slice 8".
  const std::vector<Case> cases = {
      {"{ not json", "not valid JSON"},
      {R"({"cooldown": {"hours": 1}, "slices": [{"type":"Coin","amount":1}]})", "must hold 8 entries"},
      {R"({"cooldown": {"hours": 1}, "slices": )" + std::string(slices7) + R"(,{"type":"Gem","amount":1}]})",
       "slice 8"},
      {R"({"cooldown": {"hours": 1}, "slices": )" + std::string(slices7) + R"(,{"type":"Coin","amount":-5}]})",
       "amount"},
      {R"({"cooldown": {"hours": 1}, "slices": )" + std::string(slices7) + R"(,{"type":"Coin","amount":1,"odds":2}]})",
       "odds"},
      {R"({"cooldown": {"minutes": 75}, "slices": )" + std::string(slices7) + R"(,{"type":"Coin","amount":1}]})",
       "minutes"},
      {R"({"slices": )" + std::string(slices7) + R"(,{"type":"Coin","amount":1}]})", "cooldown"},
  };
  for (const Case& c : cases) {
    const auto file = folder.path() / "wheel.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it. Opening it again truncates what the previous case wrote.
    std::ofstream(file) << c.json;
    std::string error;
    EXPECT_FALSE(RewardContent::wheel(file, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("wheel.json"), std::string::npos) << error;
  }
}
