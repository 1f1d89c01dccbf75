// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/LocalDateTime.h"
#include "platform/services/ManualClock.h"

using platform::DeviceClock;
using platform::LocalDateTime;
using platform::ManualClock;

// Checks the calendar arithmetic of LocalDateTime and the clock that DeviceClock reads. A date and
// time becomes a whole count of seconds from the start of year 1 and comes back unchanged, which
// is what lets plusSeconds() cross days, months and years. A ManualClock set as current replaces
// the system's clock and can follow the engine's simulated time.
TEST(LocalDateTime, SecondsCountFromYearOneAndComeBackWhole) {
  EXPECT_EQ((LocalDateTime{}).toSeconds(), 0);
  EXPECT_EQ(LocalDateTime::fromSeconds(0), (LocalDateTime{}));
  const LocalDateTime cases[] = {
      {2026, 1, 5, 9, 3, 7}, {2024, 2, 29, 23, 59, 59}, {2026, 12, 31, 0, 0, 0}, {1999, 12, 31, 23, 58, 0}};
  for (const LocalDateTime& t : cases) {
    EXPECT_TRUE(t.valid()) << t.text();
    EXPECT_EQ(LocalDateTime::fromSeconds(t.toSeconds()), t) << t.text();
  }
  EXPECT_EQ((LocalDateTime{2026, 1, 1}).dayNumber() - (LocalDateTime{2025, 12, 31}).dayNumber(), 1);
  // 2026 is no leap year, so the second after 28 February 23:59:59 belongs to 1 March.
  EXPECT_EQ((LocalDateTime{2026, 3, 1}).toSeconds() - (LocalDateTime{2026, 2, 28, 23, 59, 59}).toSeconds(), 1);
}

TEST(LocalDateTime, ArithmeticCrossesMidnightMonthsAndYears) {
  EXPECT_EQ((LocalDateTime{2026, 12, 31, 23, 58, 0}).plusSeconds(180), (LocalDateTime{2027, 1, 1, 0, 1, 0}));
  EXPECT_EQ((LocalDateTime{2024, 2, 28, 12, 0, 0}).plusSeconds(86400), (LocalDateTime{2024, 2, 29, 12, 0, 0}));
  EXPECT_EQ((LocalDateTime{2026, 1, 1, 0, 0, 0}).plusSeconds(-1), (LocalDateTime{2025, 12, 31, 23, 59, 59}));
}

TEST(LocalDateTime, ImpossibleDatesAndTimesAreNotValid) {
  // Each value breaks one bound: 29 February outside a leap year, months 13 and 0, 31 April, hour
  // 24, minute 60, and year 0, which lies before the count begins.
  for (const LocalDateTime& t :
       {LocalDateTime{2026, 2, 29}, LocalDateTime{2026, 13, 1}, LocalDateTime{2026, 0, 1}, LocalDateTime{2026, 4, 31},
        LocalDateTime{2026, 1, 1, 24, 0, 0}, LocalDateTime{2026, 1, 1, 0, 60, 0}, LocalDateTime{0, 1, 1}}) {
    EXPECT_FALSE(t.valid()) << t.text();
  }
}

TEST(DeviceClock, TheCurrentClockIsReadAndAManualOneFollowsSimulatedTime) {
  platform::Engine engine;
  ManualClock clock({2026, 1, 5, 23, 59, 30}, /*followsRealTime=*/true);
  DeviceClock::setCurrent(&clock);
  EXPECT_EQ(DeviceClock::localNow(), (LocalDateTime{2026, 1, 5, 23, 59, 30}));
  // 45 simulated seconds in steps of 0.5 take 23:59:30 past midnight to 00:00:15 on the next day.
  engine.run(45.0, 0.5);
  EXPECT_EQ(DeviceClock::localNow(), (LocalDateTime{2026, 1, 6, 0, 0, 15}));
  clock.advance(3600);
  EXPECT_EQ(DeviceClock::localNow(), (LocalDateTime{2026, 1, 6, 1, 0, 15}));
  // The clock is local to this test, so it must not stay current after it.
  DeviceClock::setCurrent(nullptr);
  EXPECT_TRUE(DeviceClock::localNow().valid()) << "the system's clock";
}
