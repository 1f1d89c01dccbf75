// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/SimScript.h"
#include "screens/ControlNames.h"

namespace deckguard::app {
namespace {

// A handler and a control name, as content/layouts/controls.json lists them.
using screens::ControlNames;

// Checks the JSON scripts that drive a simulated run. parseScript turns the text into actions
// sorted by time, or refuses it with a message naming the entry or the broken limit. Clicks are
// checked against these names, one handler and one control name, so a misspelt target fails at
// parsing. loadScript reads the text from a file under the same size limit.
const ControlNames kNames({"ReviveOK"}, {"Weapons_Entry3"});

TEST(SimScript, ReadsEveryActionSortedByTime) {
  std::string error;
  const auto actions = parseScript(R"([
    {"t": 5, "click": "ReviveOK"},
    {"t": 6, "click": "Weapons_Entry3"},
    {"t": 1, "tap": [2.5, -1]},
    {"t": 1, "hold": [0, 0], "for": 1.5},
    {"t": 2, "tap": "monster"},
    {"t": 2, "tap": "gift"},
    {"t": 0, "autofire": true},
    {"t": 3, "weapon": 4},
    {"t": 4, "drag": 2, "to": [3, -2]},
    {"t": 6, "drag": 9, "to": "monster", "for": 0.8}
  ])",
                                   kNames, error);
  ASSERT_TRUE(actions) << error;
  // The checks below index up to 9, so a wrong count has to stop the test.
  ASSERT_EQ(actions->size(), 10u);
  using K = ScriptAction::Kind;
  // Entries with equal times keep their order in the script: at t 6 the click, second in the list,
  // comes before the drag, which is last.
  const K expected[] = {K::Autofire, K::TapAt, K::HoldAt, K::TapMonster, K::TapGifts,
                        K::Weapon,   K::Drag,  K::Click,  K::Click,      K::Drag};
  for (std::size_t i = 0; i < actions->size(); ++i) EXPECT_EQ((*actions)[i].kind, expected[i]) << i;
  EXPECT_EQ((*actions)[1].point, (platform::Vec2{2.5f, -1.f}));
  EXPECT_DOUBLE_EQ((*actions)[2].holdFor, 1.5);
  // The same field holds the weapon number here and the explosive's id for a drag.
  EXPECT_EQ((*actions)[5].id, 4);
  EXPECT_EQ((*actions)[6].point, (platform::Vec2{3.f, -2.f}));
  EXPECT_FALSE((*actions)[6].toMonster);
  // A handler name and a control name both end up in this field.
  EXPECT_EQ((*actions)[7].handler, "ReviveOK");
  EXPECT_EQ((*actions)[8].handler, "Weapons_Entry3");
  EXPECT_TRUE((*actions)[9].toMonster);
  EXPECT_EQ((*actions)[9].id, 9);
  EXPECT_DOUBLE_EQ((*actions)[9].holdFor, 0.8);
}

TEST(SimScript, MalformedEntriesAreNamed) {
  // Entries are counted from 0 in the messages. The large ids catch a cut to 32 bits before the
  // range check: 4294967299 is 2^32 + 3 and would turn into weapon 3, and 4294967297 would turn
  // into explosive 1.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"t": 1})", "must be a JSON list"},
      {R"([{"click": "ReviveOK"}])", "entry 0 needs \"t\""},
      {R"([{"t": 1, "click": "ReviveOK"}, {"t": -1, "click": "ReviveOK"}])", "entry 1 needs \"t\""},
      {R"([{"t": 1, "tap": "nobody"}])", "entry 0 \"tap\" needs"},
      {R"([{"t": 1, "hold": [1, 2]}])", "needs \"for\""},
      {R"([{"t": 1, "drag": 1}])", "needs \"to\""},
      {R"([{"t": 1, "drag": 1, "to": "gift"}])", "needs \"to\""},
      {R"([{"t": 1, "drag": 11, "to": [0, 0]}])", "explosive id 1..10"},
      {R"([{"t": 1, "drag": 2, "to": [0, 0], "for": 0}])", "needs \"for\""},
      {R"([{"t": 1, "jump": true}])", "has no action"},
      // Names and ids that nothing in the game answers to fail here, not a minute into the run.
      {R"([{"t": 1, "click": "ReviveOK"}, {"t": 2, "click": "ReviveOk"}])", "entry 1 \"click\": no control"},
      {R"([{"t": 1, "click": "Weapon9"}])", "no control of the game has the handler or the name \"Weapon9\""},
      {R"([{"t": 1, "weapon": 9}])", "1 to 8, got 9"},
      {R"([{"t": 1, "weapon": -1}])", "1 to 8, got -1"},
      {R"([{"t": 1, "weapon": 0}])", "1 to 8, got 0"},
      {R"([{"t": 1, "weapon": 4294967299}])", "1 to 8"},
      {R"([{"t": 1, "weapon": 2.5}])", "1 to 8"},
      {R"([{"t": 1, "drag": 4294967297, "to": [0, 0]}])", "explosive id 1..10"},
      // Too deep a nesting is refused before the parser builds it.
      {R"([{"t": 1, "tap": [[[[[[[[[1]]]]]]]]]}])", "deeper than 8"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so an earlier message cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(parseScript(c.script, kNames, error)) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " -> " << error;
  }
}

TEST(SimScript, SizeAndNestingLimitsAreCheckedBeforeParsing) {
  std::string error;
  // Brackets inside texts do not count toward the nesting.
  EXPECT_TRUE(parseScript(R"([{"t": 1, "click": "ReviveOK", "note": "[[[[[[[[[[[[\"[[["}])", kNames, error)) << error;

  // Grown by whole entries and closed with a bracket, the text stays well-formed JSON, so its size
  // is the one thing wrong with it.
  std::string big = R"([{"t": 1, "click": "ReviveOK"})";
  while (big.size() <= kMaxScriptBytes) big += R"(, {"t": 1, "click": "ReviveOK"})";
  big += "]";
  EXPECT_FALSE(parseScript(big, kNames, error));
  EXPECT_NE(error.find("larger than 1048576 bytes"), std::string::npos) << error;

  // A file past the limit is refused once one byte more than the limit has been read.
  const auto path = std::filesystem::temp_directory_path() / ("deckguard-script-big-" + std::to_string(::getpid()));
  // These brackets also break the nesting limit, yet the message must speak of the size: that
  // check comes first.
  std::ofstream(path) << std::string(kMaxScriptBytes + 1, '[');
  EXPECT_FALSE(loadScript(path.string(), error));
  EXPECT_NE(error.find(path.string() + ": the script is larger than"), std::string::npos) << error;
  std::filesystem::remove(path);
  // With the file gone, the same call has to report a read failure instead of a size.
  EXPECT_FALSE(loadScript(path.string(), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace deckguard::app
