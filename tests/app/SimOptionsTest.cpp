// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/SimOptions.h"

using namespace deckguard::app;

// Runs the text parsers behind the simulator's options: presets written KEY=TYPE:VALUE, the
// condition that ends a run, and the clock time. Accepted texts are compared with the parsed
// value, refused ones must yield an empty result. parsePreset and parseUntil also take a string
// for the reason of a refusal, while parseClock gives no reason.
TEST(SimOptions, PresetsOfEveryType) {
  struct Case {
    const char* text;
    const char* key;
    platform::StoreValue value;
  };
  // The last entry shows where the text is cut: at the first '=' and the first ':' after it, so
  // later ones stay in the value. The lowest integer is spelled as a subtraction because
  // 2147483648 does not fit a 32-bit int.
  const Case cases[] = {
      {"TuT=int:1", "TuT", std::int32_t{1}},
      {"Coins=int:-2147483648", "Coins", std::int32_t{-2147483647 - 1}},
      {"X=float:1.5", "X", 1.5f},
      {"Y=bool:true", "Y", true},
      {"Y=bool:false", "Y", false},
      {"NewUser=text:No", "NewUser", std::string("No")},
      {"Empty=text:", "Empty", std::string()},
      {"Odd=text:a=b:c", "Odd", std::string("a=b:c")},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto p = parsePreset(c.text, error);
    // Stops here on a refusal, since the lines below dereference p.
    ASSERT_TRUE(p) << c.text << ": " << error;
    EXPECT_EQ(p->key, c.key);
    EXPECT_EQ(p->value, c.value) << c.text;
  }
}

TEST(SimOptions, MalformedPresetsAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Numbers must fill the whole value: blanks, a plus sign and a hex prefix are refused.
  // 2147483648 is one past the largest 32-bit integer, and 1e39 exceeds the float range of about
  // 3.4e38.
  const Case cases[] = {
      {"TuT", "KEY=TYPE:VALUE"},
      {"=int:1", "KEY=TYPE:VALUE"},
      {"TuT=1", "KEY=TYPE:VALUE"},
      {"TuT=int:one", "32-bit integer"},
      {"TuT=int:2147483648", "32-bit integer"},
      {"TuT=int:", "32-bit integer"},
      {"TuT=int: 5", "32-bit integer"},
      {"TuT=int:5 ", "32-bit integer"},
      {"TuT=int:5x", "32-bit integer"},
      {"TuT=int:+5", "32-bit integer"},
      {"TuT=int:0x10", "32-bit integer"},
      {"X=float: 1.5", "finite"},
      {"X=float:1.5 ", "finite"},
      {"X=float:1e39", "finite"},
      {"X=float:inf", "finite"},
      {"X=float:nan", "finite"},
      {"Y=bool:yes", "true or false"},
      {"Z=double:1", "unknown type"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parsePreset(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(SimOptions, UntilForms) {
  std::string error;
  EXPECT_EQ(parseUntil("victory", error)->kind, UntilCondition::Kind::Victory);
  EXPECT_EQ(parseUntil("result", error)->kind, UntilCondition::Kind::Result);
  const auto scene = parseUntil("scene:MainMenu", error);
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->scene, "MainMenu");
  const auto time = parseUntil("time:2.5", error);
  ASSERT_TRUE(time);
  EXPECT_DOUBLE_EQ(time->time, 2.5);
  // A finite, non-negative number is not enough: 1e9 is refused too.
  for (const char* bad : {"win", "scene:", "time:-1", "time:soon", "", "time:nan", "time:inf", "time: 2", "time:1e9"}) {
    EXPECT_FALSE(parseUntil(bad, error)) << bad;
  }
}

TEST(SimOptions, ClockForms) {
  EXPECT_EQ(parseClock("2026-01-05 09:03:07"), (platform::LocalDateTime{2026, 1, 5, 9, 3, 7}));
  EXPECT_EQ(parseClock("2026-12-31T23:58:00"), (platform::LocalDateTime{2026, 12, 31, 23, 58, 0}));
  // 2026-02-30 has the right shape but is no calendar day, and hour 24 is past the last hour, 23.
  for (const char* bad : {"", "2026-01-05", "2026-02-30 10:00:00", "2026-01-05 24:00:00", "2026-01-05 09:03:07 x",
                          "2026/01/05 09:03:07", "tomorrow"}) {
    EXPECT_FALSE(parseClock(bad)) << bad;
  }
}
