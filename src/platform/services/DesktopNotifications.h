// SPDX-License-Identifier: MIT
// Local notifications on a Linux desktop. Where the user has a session bus with systemd and
// `notify-send`, a notification is a transient user timer:
//
//   systemd-run --user --unit=deckguard-reminder-<id> --on-active=<delay>s
//               --on-unit-active=<repeat>s -- notify-send --app-name=Deckguard ... TITLE TEXT
//
// so it shows even when the game is closed. Everywhere else it is only recorded. Either way
// the schedule is written to a record file (JSON, in the save folder), which tells the player
// (and the next start) what is pending; clearAll stops every timer of the game and removes the
// record, cancel(id) stops that one and drops it from the record. Commands run without a
// shell, with their arguments passed as they are, and may take at most a few seconds.
//
// Ownership: the facility owns nothing but its paths; the timers belong to the user's
// systemd and outlive the game by design.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Notifications.h"

namespace platform {

class DesktopNotifications final : public Notifications {
 public:
  // Runs a command (argv[0] looked up in PATH) and returns its exit status, or -1 when it
  // could not run or took too long.
  using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;

  struct Settings {
    std::filesystem::path recordFile;  // e.g. <save folder>/reminders.json
    std::filesystem::path iconFolder;  // where "<largeIcon>.svg" is found
    // Whether systemd timers can be used; by default: a session bus and both commands exist.
    bool useTimers = sessionTimersAvailable();
    CommandRunner run = runCommand;
  };

  explicit DesktopNotifications(Settings settings) : settings_(std::move(settings)) {}

  void clearAll() override;
  void cancel(int id) override;
  void scheduleRepeating(const Notification& notification) override;

  static bool sessionTimersAvailable();
  static int runCommand(const std::vector<std::string>& argv);
  static std::string unitName(int id) { return "deckguard-reminder-" + std::to_string(id); }

 private:
  void stopTimer(const std::string& unitPattern);
  void writeRecord(int dropId, const Notification* add);

  Settings settings_;
};

}  // namespace platform
