// SPDX-License-Identifier: MIT
// The device's local notifications as the game sees them: clear all of the game's, cancel one
// by id, schedule one that first shows after a delay and then repeats at an interval.
//
// One facility is current at a time (`Notifications::current()`), owned by whoever set it (the
// program's start-up, a test); with none set the calls do nothing. Backends: the desktop one
// (DesktopNotifications) and a recording one for tests and headless runs
// (RecordingNotifications).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

struct Notification {
  int id = 0;
  std::int64_t delayMilliseconds = 0;   // before the first showing
  std::int64_t repeatMilliseconds = 0;  // between showings; 0 shows once
  std::string title;
  std::string text;
  std::array<int, 4> backgroundColor{255, 255, 255, 255};  // red, green, blue, alpha, 0..255
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string largeIcon;  // a picture's name, without folder or extension
  std::string soundName;  // empty: the device's default sound
  std::string channel = "default";
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void clearAll() = 0;
  virtual void cancel(int id) = 0;
  // Replaces any notification with the same id.
  virtual void scheduleRepeating(const Notification& notification) = 0;

  static Notifications* current();
  static void setCurrent(Notifications* facility);
};

}  // namespace platform
