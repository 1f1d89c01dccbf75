// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/DesktopNotifications.h"
#include "platform/services/RecordingNotifications.h"
#include "support/TempFolder.h"

using platform::DesktopNotifications;
using platform::Notification;
using Argv = std::vector<std::string>;

namespace {

// Checks that a reminder becomes a systemd user timer that runs notify-send, and that a JSON file
// records what is scheduled. Desktop supplies the settings: a temporary folder for the record and
// a run function that stores the command and returns a chosen exit status, so no real timer is
// started. The reminder made here repeats after 43200000 ms, or 12 hours, and its text has leading
// dashes, quotes and shell characters to show that it arrives unchanged.
Notification reminder() {
  Notification n;
  n.id = 1;
  n.delayMilliseconds = 43200000;
  n.repeatMilliseconds = 43200000;
  n.title = "ALERT!";
  n.text = "-- a text that \"looks\" like $(options); rm -rf";
  n.largeIcon = "app_icon";
  return n;
}

struct Desktop {
  explicit Desktop(bool timers, int exitStatus = 0) : folder("notifications") {
    settings.recordFile = folder.path() / "reminders.json";
    settings.iconFolder = "/content/art/ui";
    settings.useTimers = timers;
    // The function holds this object's address, and the facility gets it with the settings, so a
    // Desktop must stay in place while its facility is used. The tests declare it first, so it is
    // destroyed last.
    settings.run = [this, exitStatus](const Argv& argv) {
      commands.push_back(argv);
      return exitStatus;
    };
  }
  nlohmann::json record() const {
    std::ifstream in(settings.recordFile);
    // A missing file gives a null value of size 0, so a size check fails plainly where parse()
    // would throw.
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  }
  testing_support::TempFolder folder;
  DesktopNotifications::Settings settings;
  std::vector<Argv> commands;
};

}  // namespace

TEST(DesktopNotifications, AReminderIsAUserTimerWithItsTextsPassedAsArguments) {
  Desktop d(true);
  DesktopNotifications facility(d.settings);
  facility.scheduleRepeating(reminder());

  ASSERT_EQ(d.commands.size(), 2u);
  // The stop has to come first: systemd-run refuses a unit name that is still in use.
  EXPECT_EQ(d.commands[0], (Argv{"systemctl", "--user", "--quiet", "stop", "deckguard-reminder-1.timer",
                                 "deckguard-reminder-1.service"}))
      << "a schedule replaces the one with its id";
  // Delay and repeat are passed in seconds, 43200000 / 1000 = 43200. Each text is an argument of
  // its own, so no shell expands $(options), and the second "--" ends notify-send's options, so a
  // text that starts with dashes isn't read as one.
  const Argv expected = {"systemd-run",
                         "--user",
                         "--quiet",
                         "--collect",
                         "--unit=deckguard-reminder-1",
                         "--on-active=43200s",
                         "--on-unit-active=43200s",
                         "--timer-property=AccuracySec=1min",
                         "--",
                         "notify-send",
                         "--app-name=Deckguard",
                         "--icon=/content/art/ui/app_icon.svg",
                         "--",
                         "ALERT!",
                         reminder().text};
  EXPECT_EQ(d.commands[1], expected);

  const auto record = d.record();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0]["id"], 1);
  EXPECT_EQ(record[0]["repeatSeconds"], 43200);
  EXPECT_EQ(record[0]["timer"], "deckguard-reminder-1");
}

TEST(DesktopNotifications, WithoutASessionTheScheduleIsOnlyRecordedAndTheStartClearsIt) {
  Desktop d(false);
  DesktopNotifications facility(d.settings);
  facility.scheduleRepeating(reminder());
  EXPECT_TRUE(d.commands.empty());
  ASSERT_EQ(d.record().size(), 1u);
  // Null marks an entry that has no timer behind it.
  EXPECT_TRUE(d.record()[0]["timer"].is_null());

  facility.clearAll();
  // Clearing removes the file itself and doesn't leave an empty list in it.
  EXPECT_FALSE(std::filesystem::exists(d.settings.recordFile));
}

TEST(DesktopNotifications, CancelAndClearStopTheTimers) {
  Desktop d(true);
  DesktopNotifications facility(d.settings);
  Notification other = reminder();
  other.id = 2;
  facility.scheduleRepeating(reminder());
  facility.scheduleRepeating(other);
  // Drops the commands of the two schedules, so the counts below start from zero.
  d.commands.clear();

  facility.cancel(1);
  ASSERT_EQ(d.commands.size(), 1u);
  // Index 4 is the unit, after systemctl, --user, --quiet and stop.
  EXPECT_EQ(d.commands[0][4], "deckguard-reminder-1.timer");
  ASSERT_EQ(d.record().size(), 1u);
  EXPECT_EQ(d.record()[0]["id"], 2);

  facility.clearAll();
  // One command from cancel() and one from clearAll(), which stops the timers with a single
  // pattern.
  ASSERT_EQ(d.commands.size(), 2u);
  EXPECT_EQ(d.commands[1][4], "deckguard-reminder-*.timer") << "every timer of the game, recorded or not";
  EXPECT_FALSE(std::filesystem::exists(d.settings.recordFile));
}

TEST(DesktopNotifications, ARefusedTimerFallsBackToTheRecordAndADamagedRecordIsReplaced) {
  // Every command reports failure here, the stop before the schedule included, and the reminder
  // must still be recorded.
  Desktop d(true, /*exitStatus=*/1);
  {
    // The block closes the stream, so the broken text is on disk before the facility gets to it.
    std::ofstream damaged(d.settings.recordFile);
    damaged << "{ not json";
  }
  DesktopNotifications facility(d.settings);
  facility.scheduleRepeating(reminder());
  const auto record = d.record();
  // One entry: nothing is kept of the damaged text, and the new reminder is written in its place.
  ASSERT_EQ(record.size(), 1u);
  EXPECT_TRUE(record[0]["timer"].is_null());
}

TEST(RecordingNotifications, KeepsWhatIsPendingAndEveryCall) {
  platform::RecordingNotifications facility;
  facility.clearAll();
  facility.scheduleRepeating(reminder());
  // Pending reminders are looked up by id, and at() throws if the id is absent.
  EXPECT_EQ(facility.pending().at(1).title, "ALERT!");
  facility.cancel(1);
  EXPECT_TRUE(facility.pending().empty());
  // The calls stay listed after the cancel has emptied pending(), so a test can check their order
  // as well as the outcome.
  EXPECT_EQ(facility.calls(), (std::vector<std::string>{"clear", "schedule 1", "cancel 1"}));
}
