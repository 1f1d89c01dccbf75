// SPDX-License-Identifier: MIT
// The wheel's spin counter and cool-down, on the device clock. Two paid spins are allowed per
// cool-down: after the second, the spin control locks for the authored length
// (hours:minutes:seconds) and a countdown shows "MM : SS" (the remaining minutes and seconds;
// hours are not shown); when it reaches zero the wheel opens again.
//
// Saved: "ButtonClick" (spins since the last cool-down), "WheelTimer" ("ON" while the
// cool-down runs, "OFF" after), "SpinTime" (the start's time of day, "H:M:S" without
// padding) and "SpinTimeBinary" (the start as LocalDateTime seconds since year 1, in decimal;
// absent or unreadable reads as 0, the start of year 1, so a new game is open).
//
// Hooks: Start (first frame) reads the counter and decides open or counting; Update counts
// down while "WheelTimer" is "ON". The wheel calls countSpin() when a spin starts and
// StartCountDownTimer() after each payout.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/LocalDateTime.h"

namespace platform {
class Button;
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class WheelCooldown : public platform::Component {
 public:
  static constexpr int kSpinsPerCooldown = 2;

  platform::Label* timerText = nullptr;     // the countdown
  platform::Button* spinButton = nullptr;   // the spin control
  int hours = 0, minutes = 0, seconds = 0;  // the cool-down's length, authored
  platform::LocalDateTime startTime;        // the running cool-down's start
  int spinCount = 0;                        // spins since the last cool-down
  int totalMinutesGiven = 0;                // the length in whole minutes
  int lastElapsedMinutes = 0;               // the last TimeAgo result

  void Start() override;
  void Update() override;

  // A spin started: one more on the counter (saved with the next flush).
  void countSpin();
  // After a payout: from the second spin on, the cool-down starts now.
  void StartCountDownTimer();

  int cooldownSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
  // Whole minutes since `then` by the rule the start-up check uses (see the source).
  static int TimeAgo(const platform::LocalDateTime& then, const platform::LocalDateTime& now);
  // "MM : SS" of a remaining span in seconds: its minutes and seconds components.
  static std::string countdownText(std::int64_t remainingSeconds);
  // The saved start of the cool-down.
  static platform::LocalDateTime storedStart();

 private:
  void countDown();
  void open(bool on);
};

}  // namespace deckguard
