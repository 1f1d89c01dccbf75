// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/SimScript.h"

namespace deckguard::app {
namespace {

TEST(SimScript, ReadsEveryActionSortedByTime) {
  std::string error;
  const auto actions = parseScript(R"([
    {"t": 5, "click": "ReviveOK"},
    {"t": 1, "tap": [2.5, -1]},
    {"t": 1, "hold": [0, 0], "for": 1.5},
    {"t": 2, "tap": "monster"},
    {"t": 2, "tap": "gift"},
    {"t": 0, "autofire": true},
    {"t": 3, "weapon": 4},
    {"t": 4, "drag": 2, "to": [3, -2]},
    {"t": 6, "drag": 9, "to": "monster", "for": 0.8}
  ])",
                                   error);
  ASSERT_TRUE(actions) << error;
  ASSERT_EQ(actions->size(), 9u);
  using K = ScriptAction::Kind;
  const K expected[] = {K::Autofire, K::TapAt,  K::HoldAt, K::TapMonster, K::TapGifts,
                        K::Weapon,   K::Drag,   K::Click,  K::Drag};
  for (std::size_t i = 0; i < actions->size(); ++i) EXPECT_EQ((*actions)[i].kind, expected[i]) << i;
  EXPECT_EQ((*actions)[1].point, (platform::Vec2{2.5f, -1.f}));
  EXPECT_DOUBLE_EQ((*actions)[2].holdFor, 1.5);
  EXPECT_EQ((*actions)[5].id, 4);
  EXPECT_EQ((*actions)[6].point, (platform::Vec2{3.f, -2.f}));
  EXPECT_FALSE((*actions)[6].toMonster);
  EXPECT_EQ((*actions)[7].handler, "ReviveOK");
  EXPECT_TRUE((*actions)[8].toMonster);
  EXPECT_EQ((*actions)[8].id, 9);
  EXPECT_DOUBLE_EQ((*actions)[8].holdFor, 0.8);
}

TEST(SimScript, MalformedEntriesAreNamed) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"t": 1})", "must be a JSON list"},
      {R"([{"click": "A"}])", "entry 0 needs \"t\""},
      {R"([{"t": 1, "click": "A"}, {"t": -1, "click": "A"}])", "entry 1 needs \"t\""},
      {R"([{"t": 1, "tap": "nobody"}])", "entry 0 \"tap\" needs"},
      {R"([{"t": 1, "hold": [1, 2]}])", "needs \"for\""},
      {R"([{"t": 1, "drag": 1}])", "needs \"to\""},
      {R"([{"t": 1, "drag": 1, "to": "gift"}])", "needs \"to\""},
      {R"([{"t": 1, "drag": 11, "to": [0, 0]}])", "explosive id 1..10"},
      {R"([{"t": 1, "drag": 2, "to": [0, 0], "for": 0}])", "needs \"for\""},
      {R"([{"t": 1, "jump": true}])", "has no action"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " -> " << error;
  }
}

}  // namespace
}  // namespace deckguard::app
