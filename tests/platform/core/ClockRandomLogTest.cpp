// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(Random, RangesHaveTheDocumentedEnds) {
  // A fixed seed makes the draws the same on every run, so the checks on spread below cannot fail
  // by chance now and then.
  Random::seed(7);
  std::map<int, int> seen;
  for (int i = 0; i < 5000; ++i) ++seen[Random::Range(2, 5)];
  EXPECT_EQ(seen.size(), 3u);  // 2, 3, 4 and never 5
  EXPECT_EQ(seen.begin()->first, 2);
  EXPECT_EQ(seen.rbegin()->first, 4);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // With the ends reversed, the whole-number range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 1), 5);

  // Both start at the opposite end of the range, so the first draw replaces them. The float range
  // may return its upper end, unlike the whole-number one.
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // With 20000 even draws, about 20 are expected in the lowest thousandth and as many in the
  // highest.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);

  for (int i = 0; i < 2000; ++i) {
    const Vec3 p = Random::insideUnitSphere();
    // Comparing the squared length with 1 is the same as comparing the length, without a square
    // root.
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.f);
  }
}

TEST(Random, SameSeedSameSequence) {
  // Each entry adds a float draw and a whole-number draw, so a seed has to fix the order of both
  // kinds together.
  auto draw = [] {
    std::vector<float> v;
    v.reserve(10);
    for (int i = 0; i < 10; ++i) v.push_back(Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 9)));
    return v;
  };
  Random::seed(42);
  const auto a = draw();
  Random::seed(42);
  EXPECT_EQ(a, draw());
  Random::seed(43);
  EXPECT_NE(a, draw());
}

TEST(Log, CaptureSeesLinesOfEveryLevelWhileItLives) {
  Log::setMinimumLevel(LogLevel::Error);  // keep stderr quiet; sinks still see everything
  {
    // The capture lives in its own block so that it is gone before the second one starts, which
    // must see none of these lines.
    LogCapture capture;
    Log::info("layer {} out of range: {}", 7, "#_BUG_#");
    Log::debug("sss");
    EXPECT_TRUE(capture.contains("#_BUG_#"));
    EXPECT_EQ(capture.count("sss"), 1);
    EXPECT_EQ(capture.lines().size(), 2u);
  }
  LogCapture later;
  Log::info("after");
  EXPECT_EQ(later.lines(), (std::vector<std::string>{"after"}));
}

TEST(Color, ParsesHtmlColours) {
  // Two digits make one channel: 80 is 128, so green is 128/255, about 0.502. Alpha is 1 unless a
  // fourth pair gives it.
  Color c;
  ASSERT_TRUE(Color::parseHtml("#FF8000", c));
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_NEAR(c.g, 128.f / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  ASSERT_TRUE(Color::parseHtml("#00000080", c));
  EXPECT_NEAR(c.a, 128.f / 255.f, 1e-6f);
  const Color before = c;
  // The bad texts lack the #, have four or seven digits, hold letters beyond F, or are empty. A
  // refused text must leave the colour as it was.
  for (const char* bad : {"FF8000", "#FF80", "#GG0000", "", "#FF80001"}) {
    EXPECT_FALSE(Color::parseHtml(bad, c)) << bad;
    EXPECT_EQ(c, before);
  }
}

TEST(Quat, ZAngleComesBackWithinAHalfTurnEitherWay) {
  // Whole turns drop out and the rest lands between -180 and 180: 190 - 360 is -170, and 725 - 720
  // is 5.
  const struct {
    float in;
    float out;
  } cases[] = {{0.f, 0.f},      {90.f, 90.f},   {179.f, 179.f}, {190.f, -170.f},
               {-190.f, 170.f}, {270.f, -90.f}, {360.f, 0.f},   {725.f, 5.f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(platform::Quat::fromZ(c.in).zAngle(), c.out, 1e-3f) << c.in;
  }
  // A half turn is a half turn, whichever sign rounding gives it.
  EXPECT_NEAR(std::abs(platform::Quat::fromZ(180.f).zAngle()), 180.f, 1e-3f);
  EXPECT_NEAR(std::abs(platform::Quat::fromZ(-180.f).zAngle()), 180.f, 1e-3f);
  // A product of turns lands in range too.
  EXPECT_NEAR((platform::Quat::fromZ(150.f) * platform::Quat::fromZ(150.f)).zAngle(), -60.f, 1e-3f);
}
