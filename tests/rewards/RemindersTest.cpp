// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "platform/core/Random.h"
#include "platform/services/RecordingNotifications.h"
#include "rewards/Reminders.h"
#include "rewards/RewardContent.h"

using deckguard::Reminders;
using deckguard::RewardContent;

namespace {

// Runs the local reminders against a recording notification service and checks what they do at
// start, on pause and on quit. The fixture installs its recorder as the current service before it
// loads the shipped texts and creates Reminders, so the calls made at creation are recorded too.
// Tests then pause, quit or step the engine and read the recorder. The destructor clears the
// current service while the recorder still exists.
struct World {
  World() {
    platform::Notifications::setCurrent(&notifications);
    std::string error;
    auto rows = RewardContent::reminders(RewardContent::file("reminders.json"), error);
    EXPECT_TRUE(rows) << error;
    reminders = &Reminders::create(w.engine.scene(), rows.value_or(std::vector<deckguard::ReminderText>{}));
  }
  ~World() { platform::Notifications::setCurrent(nullptr); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  platform::RecordingNotifications notifications;
  rewards_test::RewardsWorld w;
  Reminders* reminders = nullptr;
};

}  // namespace

TEST(Reminders, TheStartClearsWhatIsPendingAndLeavingSchedulesOneOfTheThree) {
  World k;
  EXPECT_EQ(k.notifications.calls(), (std::vector<std::string>{"clear", "cancel 1"}));
  k.w.frames(2);
  // Replaces the screen, so the pause below also shows that Reminders outlives a screen change.
  k.w.visit();
  k.w.engine.applicationPause(true);
  ASSERT_EQ(k.notifications.pending().size(), 1u);
  const platform::Notification& n = k.notifications.pending().at(1);
  EXPECT_EQ(n.delayMilliseconds, n.repeatMilliseconds);
  // The text is drawn at random, so either title is accepted, but with its own delay: 43200000 ms
  // is 12 hours, 65000000 ms a little over 18.
  EXPECT_TRUE((n.title == "ALERT!" && n.delayMilliseconds == 43200000) ||
              (n.title == "My Lord!" && n.delayMilliseconds == 65000000))
      << n.title;
  EXPECT_EQ(n.backgroundColor, (std::array<int, 4>{255, 68, 68, 255}));
  EXPECT_EQ(n.largeIcon, "app_icon");
  EXPECT_EQ(n.channel, "default");
}

TEST(Reminders, EveryTextIsDrawnAndQuitSchedulesToo) {
  World k;
  std::set<std::string> texts;
  // With even draws, one given text would be missing after 60 quits with a chance of (2/3)^60,
  // about 3 in 10^11.
  for (int i = 0; i < 60; ++i) {
    k.w.engine.applicationQuit();
    texts.insert(k.notifications.pending().at(1).text);
  }
  EXPECT_EQ(texts,
            (std::set<std::string>{"Your ship is ready to attack monsters.", "Are you ready to defend monsters attack.",
                                   "Monsters are coming toward your ship."}));
}

TEST(Reminders, ASecondCopyGoesAway) {
  World k;
  k.w.engine.scene().createObject("Copy").AddComponent<Reminders>();
  // The copy gets a frame to remove itself; if it stayed, the quit would schedule twice.
  k.w.frames(1);
  k.w.engine.applicationQuit();
  EXPECT_EQ(k.notifications.calls().size(), 3u) << "clear and cancel once, one schedule";
}
