// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/core/Log.h"
#include "rewards/TimeAnswer.h"

using deckguard::TimeAnswer;
using deckguard::TimeSource;
using rewards_test::RewardsWorld;

// Checks the parser of the time service's answer, then TimeSource over a scripted HTTP client. A
// test scripts the replies, creates the source, and runs frames so that the fetch goes out and
// ends. Two kinds of state are told apart: connected() follows the latest fetch to end, while the
// date and time fields keep the last answer that parsed.
TEST(TimeAnswer, ReadsTheServicesFormWholeOrNotAtAll) {
  const auto answer = TimeAnswer::parse("01-05-2026/09:03:07");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->value, (platform::LocalDateTime{2026, 1, 5, 9, 3, 7}));
  EXPECT_EQ(answer->date, "01-05-2026");
  EXPECT_EQ(answer->time, "09:03:07");
  EXPECT_TRUE(TimeAnswer::parse("12-17-2026/16:14:02\n")) << "a trailing newline";
  EXPECT_TRUE(TimeAnswer::parse("1-5-2026/9:3:7")) << "no padding";

  // The entries cover missing or surplus parts, values out of range (month 13, February 30, hour
  // 24, minute 60), a sign, a five-digit year, wrong separators and text around the answer. A
  // trailing newline passes above, but trailing words do not.
  for (const char* bad : {"", "garbage", "01-05-2026", "01-05-2026/", "01-05-2026/09:03", "01-05-2026/09:03:07:00",
                          "01-05/09:03:07", "13-05-2026/09:03:07", "02-30-2026/09:03:07", "01-05-2026/24:00:00",
                          "01-05-2026/09:60:00", "+1-05-2026/09:03:07", "01-05-2026/09:03:07 extra",
                          "01-05-20266/09:03:07", "01/05/2026 09:03:07", "<html>01-05-2026/09:03:07</html>"}) {
    EXPECT_FALSE(TimeAnswer::parse(bad)) << bad;
  }
}

TEST(TimeSource, AnAnswerFillsTheFieldsAndTheDateNumber) {
  RewardsWorld w;
  w.http.replyToAll("01-05-2026/09:03:07");
  TimeSource& source = w.timeSource();
  EXPECT_FALSE(TimeSource::connected()) << "false before the first fetch ends";
  w.frames(3);
  ASSERT_TRUE(TimeSource::connected());
  EXPECT_EQ((std::array{source.month, source.day, source.year, source.hour, source.minute, source.seconds}),
            (std::array{1, 5, 2026, 9, 3, 7}));
  // The number is month, day and year joined without padding: 1, 5, 2026 gives 152026. dayStamp()
  // below instead has year, month and day with padding, 20260105, so it grows with the date.
  EXPECT_EQ(source.GetCurrentDateNow(), 152026);
  EXPECT_EQ(source.timeData, "01-05-2026/09:03:07");
  EXPECT_EQ(source.currentTime, "09:03:07");
  EXPECT_EQ(source.currentDate, "01-05-2026");
  EXPECT_EQ(source.dayStamp(), 20260105);

  w.http.replyToAll("12-17-2026/16:14:02");
  source.GetTime();
  w.frames(2);
  EXPECT_EQ(source.GetCurrentDateNow(), 12172026);
}

TEST(TimeSource, TheRequestIsAPostOfTheAddressWithTheUserAgent) {
  RewardsWorld w;
  w.http.replyToAll("01-05-2026/09:03:07");
  w.timeSource("https://time.example.org/Time.php");
  w.frames(2);
  // Two frames and still one request: the source does not fetch again by itself on the second
  // frame.
  ASSERT_EQ(w.http.requests().size(), 1u);
  const auto& request = w.http.requests()[0];
  EXPECT_EQ(request.url, "https://time.example.org/Time.php");
  EXPECT_EQ(request.body, "https://time.example.org/Time.php");
  ASSERT_EQ(request.headers.size(), 1u);
  EXPECT_EQ(request.headers[0].first, "User-Agent");
  EXPECT_EQ(request.headers[0].second, TimeSource::kUserAgent);
}

TEST(TimeSource, AFailedOrUnreadableFetchKeepsTheOldFieldsAndLogsTheError) {
  RewardsWorld w;
  w.http.replyWith("01-05-2026/09:03:07");
  TimeSource& source = w.timeSource();
  w.frames(2);
  ASSERT_TRUE(TimeSource::connected());

  struct Case {
    bool fails;
    const char* what;
  };
  // The bad answers carry another date than the stored one, so a parser that wrote fields before
  // it had checked the whole text would show as month 12 or day 17.
  for (const Case& c : {Case{true, "Couldn't connect to server"}, Case{false, "12-17-2026/25:14:02"},
                        Case{false, "12-17-2026/16:14"}, Case{false, "<html>busy</html>"}}) {
    if (c.fails) {
      w.http.failWith(c.what);
    } else {
      w.http.replyWith(c.what);
    }
    // Made anew for each case, so the error found below belongs to this fetch and not to an
    // earlier one.
    platform::LogCapture log;
    source.GetTime();
    w.frames(2);
    EXPECT_FALSE(TimeSource::connected()) << c.what;
    EXPECT_EQ((std::array{source.month, source.day, source.year, source.hour, source.minute, source.seconds}),
              (std::array{1, 5, 2026, 9, 3, 7}))
        << c.what << ": no half-read answer";
    EXPECT_EQ(source.timeData, "01-05-2026/09:03:07") << c.what;
    EXPECT_TRUE(log.contains("Error: ")) << c.what;
  }
}

TEST(TimeSource, TheFetchThatEndsLastDecides) {
  RewardsWorld w;
  TimeSource& source = w.timeSource();
  // Replies are held so that two fetches are in flight together. On release the good answer ends
  // first and the failure second, so the fields come from the first and connected() from the
  // second.
  w.http.hold(true);
  w.http.replyWith("01-05-2026/09:03:07");
  w.http.failWith("timed out");
  w.frames(1);  // the first fetch, held
  source.GetTime();
  w.http.release();
  w.frames(2);
  EXPECT_FALSE(TimeSource::connected());
  EXPECT_EQ(source.hour, 9) << "the good answer of the first still stands";
}

TEST(TimeSource, ASecondSourceGoesAwayAndTheFirstStaysAcrossScreens) {
  RewardsWorld w;
  w.http.replyToAll("01-05-2026/09:03:07");
  TimeSource& first = w.timeSource();
  w.engine.scene().createObject("Copy").AddComponent<TimeSource>();
  // The screen change would destroy an ordinary object of the old scene; the first source must
  // survive it and stay current.
  w.visit();
  w.frames(2);
  EXPECT_EQ(TimeSource::current(), &first);
  EXPECT_TRUE(TimeSource::connected());
}
