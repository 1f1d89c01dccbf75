// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "rewards/DailyCalendar.h"

using deckguard::DailyCalendar;
using deckguard::Reward;
using deckguard::RewardType;
using platform::ProgressStore;
using rewards_test::RewardsWorld;

namespace {

// The calendar on a menu of its own: a panel, seven day buttons with four cells each, the
// claim control and the three texts. Week w, day d pays w × 100 + d coins, but day 3 of
// every week pays dynamite and day 5 boosts, so every reward tells where it came from.
struct Calendar {
  Calendar() {
    // The lambda keeps this and fills in the calendar pointer when the menu is built, so the
    // pointer is null before the first visit and a Calendar must not be copied or moved.
    w.buildMenu = [this](platform::Scene& scene) {
      platform::GameObject& root = scene.createObject("DailyReward");
      calendar = &root.AddComponent<DailyCalendar>();
      calendar->panel = &scene.createObject("DailyRewardPnl", &root);
      calendar->panel->SetActive(false);
      platform::GameObject& row = scene.createObject("Days", calendar->panel);
      for (int d = 0; d < DailyCalendar::kDaysPerWeek; ++d) {
        auto& day = calendar->dayButtons[static_cast<std::size_t>(d)];
        day.root = &scene.createObject("Day" + std::to_string(d + 1), &row);
        day.highlight = &scene.createObject("Glow", day.root);
        day.highlight->SetActive(false);
        for (int wk = 0; wk < DailyCalendar::kWeeks; ++wk) {
          day.cells[static_cast<std::size_t>(wk)] = &scene.createObject("Week" + std::to_string(wk + 1), day.root);
          RewardType type = d == 2 ? RewardType::Dynamite : d == 4 ? RewardType::Presto : RewardType::Coin;
          calendar->rewards[static_cast<std::size_t>(wk)][static_cast<std::size_t>(d)] = {type, (wk + 1) * 100 + d + 1};
        }
      }
      calendar->claimButton = &scene.createObject("Claim", calendar->panel);
      calendar->timeLabel = &scene.createObject("TimeLabel", calendar->panel).AddComponent<platform::Label>();
      calendar->oldTimeText = &scene.createObject("OldTime", calendar->panel).AddComponent<platform::Label>();
      calendar->claimRewardText = &scene.createObject("Claimed", calendar->panel).AddComponent<platform::Label>();
    };
    w.timeSource();
  }

  // One visit of the menu with the service answering `answer` (every fetch of the visit).
  void visit(const char* answer) {
    // The answer is set before the menu opens, since opening it is what starts the fetch; the half
    // second afterwards lets the check finish.
    w.http.replyToAll(answer);
    w.visit();
    w.step(0.5);
  }
  bool shown() const { return calendar->panel->activeSelf(); }
  // Reads the saved week and day, both counted from 1. After a showing they already name the next
  // day to pay, not the one on screen.
  std::pair<int, int> position() const { return {ProgressStore::GetInt("Week"), ProgressStore::GetInt("WeekDay")}; }
  // Gives the first glowing day counted from 1, or 0 when none glows.
  int highlighted() const {
    for (int d = 0; d < DailyCalendar::kDaysPerWeek; ++d) {
      if (calendar->dayButtons[static_cast<std::size_t>(d)].highlight->activeSelf()) return d + 1;
    }
    return 0;
  }

  RewardsWorld w;
  DailyCalendar* calendar = nullptr;
};

}  // namespace

TEST(DailyCalendar, TheFirstVisitShowsDayOneAtOnceAndStoresTheServicesTime) {
  Calendar c;
  c.visit("01-05-2026/09:03:07");
  EXPECT_TRUE(c.shown());
  EXPECT_EQ(c.highlighted(), 1);
  EXPECT_EQ(c.position(), (std::pair{1, 2})) << "the next showing pays day 2 of week 1";
  EXPECT_EQ(ProgressStore::GetString("Time"), "09:03:07");
  // The number matches month 1, day 5 and year 2026 run together without leading zeros.
  EXPECT_EQ(ProgressStore::GetInt("Date"), 152026);
  EXPECT_EQ(
      (std::array{ProgressStore::GetInt("Year"), ProgressStore::GetInt("Month"), ProgressStore::GetInt("Day"),
                  ProgressStore::GetInt("Hour"), ProgressStore::GetInt("Minute"), ProgressStore::GetInt("Seconds")}),
      (std::array{2026, 1, 5, 9, 3, 7}));
  EXPECT_EQ(c.w.progress.dirtyCount(), 0u) << "flushed";
  // Week 1's cells are the ones shown.
  EXPECT_TRUE(c.calendar->dayButtons[0].cells[0]->activeSelf());
  EXPECT_FALSE(c.calendar->dayButtons[0].cells[1]->activeSelf());
}

TEST(DailyCalendar, ItPaysAgainAfterTwentyFourHoursByTheServicesClockOnly) {
  struct Case {
    const char* next;
    bool shows;
  };
  const Case cases[] = {
      {"01-06-2026/09:02:07", false},  // 23:59 later
      {"01-06-2026/09:03:06", false},  // a second short
      {"01-06-2026/09:03:07", true},   // 24:00 later
      {"01-08-2026/21:00:00", true},   // days later: still only the next day
  };
  // Each case gets a Calendar of its own and repeats the first visit, so the wait is measured from
  // 09:03:07 every time.
  for (const Case& k : cases) {
    Calendar c;
    c.visit("01-05-2026/09:03:07");
    c.visit(k.next);
    EXPECT_EQ(c.shown(), k.shows) << k.next;
    // The first visit has already moved the position to day 2. A second showing moves it to day 3,
    // however many days have passed, while a refused one leaves it alone.
    EXPECT_EQ(c.position(), (std::pair{1, k.shows ? 3 : 2})) << k.next;
    // Adding 11 skips the date and the slash, leaving "09:03:07" of "01-06-2026/09:03:07". A
    // refused visit must keep the old time, or looking in early would restart the wait.
    EXPECT_EQ(ProgressStore::GetString("Time"), k.shows ? k.next + 11 : std::string("09:03:07")) << k.next;
  }
}

TEST(DailyCalendar, ACalendarDayBoundaryIsNotADay) {
  Calendar c;
  c.visit("01-05-2026/23:50:00");
  // The date has changed but only 20 minutes have passed, so a comparison of dates alone would
  // wrongly show the panel here.
  c.visit("01-06-2026/00:10:00");
  EXPECT_FALSE(c.shown());
}

TEST(DailyCalendar, VisitsThreeDaysApartAdvanceOneDayEach) {
  Calendar c;
  c.visit("01-01-2026/10:00:00");
  c.visit("01-04-2026/10:00:00");
  c.visit("01-07-2026/10:00:00");
  EXPECT_EQ(c.highlighted(), 3);
  EXPECT_EQ(c.position(), (std::pair{1, 4}));
}

TEST(DailyCalendar, DaySevenOfWeekFourLeadsBackToWeekOneDayOne) {
  Calendar c;
  ProgressStore::SetInt("Week", 4);
  ProgressStore::SetInt("WeekDay", 7);
  c.visit("01-05-2026/09:03:07");  // no "Time" yet: shown at once
  EXPECT_EQ(c.highlighted(), 7);
  EXPECT_EQ(c.position(), (std::pair{1, 1}));
  // 4 × 100 + 7 = 407: the reward is taken from the old position, before that wraps to week 1, day
  // 1.
  EXPECT_EQ(c.calendar->todayReward.amount, 407) << "day 7 pays from its own week";
  EXPECT_TRUE(c.calendar->dayButtons[6].cells[3]->activeSelf()) << "week 4's cells";

  // Any earlier week just leads on to the next one. The visit comes exactly 24 hours after the
  // last showing, so the panel opens again.
  ProgressStore::SetInt("Week", 2);
  ProgressStore::SetInt("WeekDay", 7);
  c.visit("01-06-2026/09:03:07");
  EXPECT_EQ(c.position(), (std::pair{3, 1}));
}

TEST(DailyCalendar, ClosingWithoutAClaimStillConsumesTheDay) {
  Calendar c;
  c.visit("01-05-2026/09:03:07");
  ASSERT_TRUE(c.shown());
  const int coins = ProgressStore::GetInt("TotalCoins");
  // The position moved on when day 1 was shown, not when it was claimed, so this visit highlights
  // day 2.
  c.visit("01-06-2026/09:03:07");  // the menu was left without claiming day 1
  EXPECT_EQ(c.highlighted(), 2);
  EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), coins) << "nothing was paid for the unclaimed day";
}

TEST(DailyCalendar, AClaimPaysTodaysRewardAnimatesAndHides) {
  struct Case {
    const char* name;
    int weekDay;
    const char* key;
    int before;  // stored before the claim; -1: absent
    int after;
    const char* text;
  };
  // The amount claimed is added to what is stored: 500 + 101 = 601, 2 + 103 = 105 and 4 + 105 =
  // 109. With no boost saved the result is 115, so a missing count starts from 10 rather than 0.
  const Case cases[] = {
      {"coins", 1, "TotalCoins", 500, 601, "You Claim DayCoin101Bonus Congrtz"},
      {"dynamite", 3, "Explosive1Ammo", 2, 105, "You Claim DayDynamite103Bonus Congrtz"},
      {"boost", 5, "TotalBoost", 4, 109, "You Claim DayPresto105Bonus Congrtz"},
      {"boost, none saved", 5, "TotalBoost", -1, 115, "You Claim DayPresto105Bonus Congrtz"},
  };
  for (const Case& k : cases) {
    Calendar c;
    ProgressStore::SetInt("Week", 1);
    ProgressStore::SetInt("WeekDay", k.weekDay);
    // A negative value leaves the key out altogether, which is not the same as storing zero.
    if (k.before >= 0) ProgressStore::SetInt(k.key, k.before);
    c.visit("01-05-2026/09:03:07");
    ASSERT_TRUE(c.shown()) << k.name;
    c.calendar->ClaimRewardButtonFnc();
    EXPECT_EQ(ProgressStore::GetInt(k.key), k.after) << k.name;
    EXPECT_EQ(c.w.progress.dirtyCount(), 0u) << k.name << ": flushed";
    EXPECT_EQ(c.calendar->claimRewardText->text(), k.text) << k.name;
    EXPECT_FALSE(c.calendar->claimButton->activeSelf()) << k.name;

    const auto& today = c.calendar->dayButtons[static_cast<std::size_t>(k.weekDay - 1)];
    // Days count from 1 and the array from 0, so weekDay % 7 is the index of the following day,
    // and day 7 would wrap to index 0.
    EXPECT_FALSE(c.calendar->dayButtons[k.weekDay % 7].root->activeSelf()) << k.name << ": the other days go";
    c.w.step(1.0);
    // Compared for exact equality, so the movement has to finish on the target itself and not
    // merely close to it.
    EXPECT_EQ(today.root->transform().localPosition().x, DailyCalendar::kClaimTarget.x) << k.name;
    EXPECT_EQ(today.root->transform().localPosition().y, DailyCalendar::kClaimTarget.y) << k.name;
    EXPECT_GT(today.root->transform().localScale().x, 2.f) << k.name;
    EXPECT_TRUE(c.shown()) << k.name;
    c.w.step(2.0);
    EXPECT_FALSE(c.shown()) << k.name << ": hidden 2 s after the growth";
    // The panel is hidden by now, yet the handler can still be called directly; a second call must
    // not pay again.
    c.calendar->ClaimRewardButtonFnc();
    EXPECT_EQ(ProgressStore::GetInt(k.key), k.after) << k.name << ": one claim per showing";
  }
}

TEST(DailyCalendar, WithoutAConnectionItStaysHiddenAndNothingMoves) {
  Calendar c;
  c.w.http.failAll("Couldn't connect to server");
  c.w.visit();
  c.w.step(0.5);
  EXPECT_FALSE(c.shown());
  EXPECT_EQ(c.position(), (std::pair{1, 1}));
  // The missing key matters for the next visit: with no saved time the calendar shows at once, so
  // a failed first visit costs the player nothing.
  EXPECT_FALSE(ProgressStore::HasKey("Time"));
}

TEST(DailyCalendar, AFailedCheckComparesWithTheLastGoodAnswer) {
  Calendar c;
  c.visit("01-05-2026/09:03:07");
  // The next visit starts connected at a day later, then the check's own fetch fails: the
  // source still holds the day-later answer, which the comparison uses.
  c.w.http.replyWith("01-06-2026/09:10:00");
  // Only the first fetch gets the good answer. It is 24 hours, 6 minutes and 53 seconds after the
  // saved time, enough for the panel to open.
  c.w.http.failAll("timed out");
  // Goes to the world's visit() directly, because the helper would first set a good answer for
  // every fetch.
  c.w.visit();
  c.w.step(0.5);
  EXPECT_TRUE(c.shown());
  EXPECT_EQ(ProgressStore::GetString("Time"), "09:10:00");
}

TEST(DailyCalendar, ADamagedStoreNeitherCrashesNorStopsTheCalendar) {
  Calendar c;
  // Used as it stands, week 9 would be index 8, beyond the kWeeks rows of rewards.
  ProgressStore::SetInt("Week", 9);
  ProgressStore::SetInt("WeekDay", 1);
  ProgressStore::SetString("Time", "rubbish");
  ProgressStore::SetInt("Month", 14);
  c.visit("01-05-2026/09:03:07");
  EXPECT_TRUE(c.shown()) << "a saved time that is no time counts as long ago";
  EXPECT_EQ(c.calendar->todayReward.amount, 101) << "an impossible week reads as week 1";
  // The showing writes the service's date over the damaged month, so the store is repaired along
  // the way.
  EXPECT_EQ(ProgressStore::GetInt("Month"), 1);
}
