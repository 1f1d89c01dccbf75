// SPDX-License-Identifier: MIT
// A one-button daily timer on the time service's clock. After a claim the button stays closed
// for the authored wait (hours:minutes:seconds) from the service's time of the claim; a fill
// shows the wait running out on the local clock, but only a fresh check of the service's clock
// opens the button. A check on a later calendar day than the claim's opens it at once.
//
// Saved in the platform settings store: "_timer" (missing or empty: never started; "Standby":
// claimed and waiting for the service's time; otherwise the service's time of day when the
// wait began) and "_date" (the service's day then, year × 10000 + month × 100 + day, which
// compares by calendar day).
//
// Hooks: Start opens the button or runs the check; Update runs the fill on real time.
// Handler: "rewardClicked". The claim grants nothing in the game; its reward only goes to the
// log.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class Image;
class Label;
}  // namespace platform

namespace deckguard {

class DailyTimer : public platform::Component {
 public:
  static constexpr std::string_view kTimerKey = "_timer";
  static constexpr std::string_view kDateKey = "_date";
  static constexpr std::string_view kStandby = "Standby";
  static constexpr std::string_view kClaim = "CLAIM REWARD";
  static constexpr std::string_view kNotReady = "NOT READY";
  static constexpr std::string_view kChecking = "Checking the time";

  platform::Label* timeLabel = nullptr;
  platform::Button* timerButton = nullptr;
  platform::Image* progress = nullptr;  // filled: the share of the wait still to run
  int hours = 0, minutes = 0, seconds = 0;
  bool timerComplete = false;
  bool timerIsReady = false;
  float value = 1.f;  // the fill
  int rewardToEarn = 0;

  void Start() override;
  void Update() override;

  void rewardClicked();

  int waitSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
  // "H:M:S" as seconds since midnight; nothing when the text is not a time of day.
  static std::optional<int> secondsOfDay(std::string_view text);

 private:
  platform::Routine check();
  void configure();
  void setOpen(bool open, std::string_view text);
  void showFill();
};

}  // namespace deckguard
