// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/DailyTimer.h"

using deckguard::DailyTimer;
using platform::SettingsStore;
using rewards_test::RewardsWorld;

namespace {

// A menu holding one timer with an eight-hour wait, its button, label and fill. The pointers are
// set when the menu is built, so they are null until the first visit, and the building lambda
// keeps this, so a Timer must not be copied or moved.
struct Timer {
  Timer() {
    w.buildMenu = [this](platform::Scene& scene) {
      platform::GameObject& o = scene.createObject("DailyTimer");
      timer = &o.AddComponent<DailyTimer>();
      timer->hours = 8;
      button = &scene.createObject("Button", &o).AddComponent<platform::Button>();
      timer->timerButton = button;
      timer->timeLabel = &scene.createObject("Label", &o).AddComponent<platform::Label>();
      timer->progress = &scene.createObject("Fill", &o).AddComponent<platform::Image>();
    };
    w.timeSource();
  }
  void visit(const char* answer) {
    w.http.replyToAll(answer);
    w.visit();
    // The answer is not acted on at once; a few frames let it arrive and reach the button and
    // label.
    w.frames(3);
  }
  std::string label() const { return timer->timeLabel->text(); }

  RewardsWorld w;
  DailyTimer* timer = nullptr;
  platform::Button* button = nullptr;
};

}  // namespace

TEST(DailyTimer, NeverUsedItIsOpen) {
  Timer t;
  t.visit("01-05-2026/09:00:00");
  EXPECT_TRUE(t.button->interactable());
  EXPECT_EQ(t.label(), "CLAIM REWARD");
}

TEST(DailyTimer, AClaimWaitsForTheServicesClockNotTheLocalCountdown) {
  Timer t;
  t.visit("01-05-2026/10:00:00");
  t.timer->rewardClicked();
  t.w.frames(2);
  EXPECT_EQ(SettingsStore::GetString("_timer"), "10:00:00");
  EXPECT_EQ(SettingsStore::GetInt("_date"), 20260105);
  EXPECT_FALSE(t.button->interactable());
  // The fill shows the part of the wait still to come, so it is full right after a claim.
  EXPECT_NEAR(t.timer->progress->fillAmount, 1.f, 0.001f);

  // The local countdown runs out, but the service still says 17:59: closed.
  t.timer->value = 0.001f;
  // The wait runs from 10:00 to 18:00, so this answer is one minute short. A countdown that has
  // run out only leads to another look at the service's clock.
  t.w.http.replyToAll("01-05-2026/17:59:00");
  t.w.frames(3);
  EXPECT_FALSE(t.button->interactable());

  // A later visit when the service says 18:00 finds the wait over.
  t.visit("01-05-2026/18:00:00");
  EXPECT_TRUE(t.button->interactable());
  EXPECT_EQ(t.label(), "CLAIM REWARD");
}

TEST(DailyTimer, ALaterCalendarDayOpensItWhateverTheTime) {
  Timer t;
  // From 23:00 to 01:00 is just two hours of the eight, so it is the later date that opens the
  // button.
  SettingsStore::SetString("_timer", "23:00:00");
  SettingsStore::SetInt("_date", 20260105);
  t.visit("01-06-2026/01:00:00");
  EXPECT_TRUE(t.button->interactable());
  // November 2nd is later than January 12th, though its date number is the same.
  SettingsStore::SetString("_timer", "08:00:00");
  // 09:00 is one hour after 08:00, so the time alone would keep the button closed. It opens only
  // if the month and day are compared separately and not through the joined number.
  SettingsStore::SetInt("_date", 20260112);
  t.visit("11-02-2026/09:00:00");
  EXPECT_TRUE(t.button->interactable());
}

TEST(DailyTimer, HalfwayThroughTheWaitTheFillIsHalf) {
  Timer t;
  SettingsStore::SetString("_timer", "08:00:00");
  SettingsStore::SetInt("_date", 20260105);
  // Four of the eight hours have passed since 08:00. The wait is worked out again from the saved
  // time and the service's answer, as this menu has seen no claim.
  t.visit("01-05-2026/12:00:00");
  EXPECT_FALSE(t.button->interactable());
  EXPECT_NEAR(t.timer->progress->fillAmount, 0.5f, 0.001f);
}

TEST(DailyTimer, WithoutTheServiceNothingIsDecidedOrSaved) {
  Timer t;
  // A recognisable value, so that any write made without an answer would show. The button stays
  // closed as well, since being offline must not open the reward.
  SettingsStore::SetString("_timer", "Standby");
  t.w.http.failAll("Couldn't connect to server");
  t.w.visit();
  t.w.frames(3);
  EXPECT_FALSE(t.button->interactable());
  EXPECT_EQ(SettingsStore::GetString("_timer"), "Standby");
}
