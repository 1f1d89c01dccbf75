// SPDX-License-Identifier: MIT
#include "rewards/WheelCooldown.h"

#include <charconv>
#include <cmath>

#include "foundation/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/services/DeviceClock.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

// Works out the cool-down from the saved start and the device clock, not from a running timer, so
// time spent with the game closed counts as well. StartCountDownTimer saves the start and the "ON"
// state; while that state lasts, Update calls countDown each frame, which computes the remaining
// time anew and saves "OFF" once it has run out, ending the polling. open keeps the button and the
// countdown label opposite: one is usable when the other is hidden.
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMinutesPerYear = 525600;
// A twelfth of the year above (525600 / 12), not 30 days of 1440 minutes, which would be 43200.
constexpr int kMinutesPerMonth = 43800;
constexpr int kMinutesPerDay = 1440;

}  // namespace

platform::LocalDateTime WheelCooldown::storedStart() {
  const auto text = ProgressStore::GetString(keys::SpinTimeBinary);
  std::int64_t seconds = 0;
  if (text) {
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // from_chars stops without an error at the first character that is not a digit, so the end is
    // compared too: "12x" would otherwise read as 12.
    if (error != std::errc() || end != text->data() + text->size() || seconds < 0) seconds = 0;
  }
  return platform::LocalDateTime::fromSeconds(seconds);
}

// The largest unit that fits picks the branch, and the minutes component is added to it: 2 hours
// 15 minutes give 15 + 60 × 2 = 135. If `then` lies after `now`, the last line is reached and the
// result is zero or negative.
int WheelCooldown::TimeAgo(const platform::LocalDateTime& then, const platform::LocalDateTime& now) {
  // The span's parts as a time span has them: whole days, then the hours and minutes
  // components (not totals), all with the span's sign.
  const std::int64_t span = now.toSeconds() - then.toSeconds();
  const std::int64_t days = span / kSecondsPerDay;
  const int hoursPart = static_cast<int>(span / 3600 % 24);
  const int minutesPart = static_cast<int>(span / 60 % 60);
  if (days > 365) {
    // A year that has begun counts in full: 400 days are one year and 35 days, so 2 × 525600 plus
    // the minutes component.
    return minutesPart + kMinutesPerYear * static_cast<int>(days / 365 + (days % 365 != 0 ? 1 : 0));
  }
  if (days > 30) return minutesPart + kMinutesPerMonth * static_cast<int>(days / 30 + (days % 31 != 0 ? 1 : 0));
  if (days >= 1) return minutesPart + kMinutesPerDay * static_cast<int>(days);
  if (hoursPart >= 1) return minutesPart + 60 * hoursPart;
  return minutesPart;
}

std::string WheelCooldown::countdownText(std::int64_t remainingSeconds) {
  // 3725 seconds are 62 minutes and 5 seconds; 62 % 60 leaves 2, so the parts are 2 and 5.
  const int minutesPart = static_cast<int>(remainingSeconds / 60 % 60);
  const int secondsPart = static_cast<int>(remainingSeconds % 60);
  return platform::NumberFormat::minutesSeconds(minutesPart, secondsPart);
}

void WheelCooldown::Start() {
  spinCount = ProgressStore::GetInt(keys::ButtonClick);
  if (spinButton != nullptr) spinButton->setInteractable(false);
  if (timerText != nullptr) timerText->gameObject().SetActive(true);
  // Seconds round to the nearest minute: 29 add nothing, 30 add one.
  totalMinutesGiven = minutes + 60 * hours + static_cast<int>(std::lround(seconds / 60.0));
  lastElapsedMinutes = TimeAgo(storedStart(), platform::DeviceClock::localNow());
  // Equal minute counts do not open the wheel here; countDown then decides to the second.
  if (totalMinutesGiven < lastElapsedMinutes) {
    ProgressStore::SetString(keys::WheelTimer, keys::Off);
    open(true);
  } else {
    countDown();
  }
  ProgressStore::Flush();
}

void WheelCooldown::Update() {
  if (keys::textIs(keys::WheelTimer, keys::On)) countDown();
}

void WheelCooldown::countDown() {
  const std::int64_t elapsed = platform::DeviceClock::localNow().toSeconds() - storedStart().toSeconds();
  const std::int64_t remaining = cooldownSeconds() - elapsed;
  // The remaining time is negative when the cool-down ran out while the game was closed, so the
  // label is held at zero.
  if (timerText != nullptr) timerText->setText(countdownText(std::max<std::int64_t>(remaining, 0)));
  const bool over = remaining <= 0;
  const std::string_view state = over ? keys::Off : keys::On;
  // Saved when it changes, not every frame of the countdown.
  if (!keys::textIs(keys::WheelTimer, state)) {
    ProgressStore::SetString(keys::WheelTimer, state);
    ProgressStore::Flush();
  }
  open(over);
}

void WheelCooldown::open(bool on) {
  if (spinButton != nullptr) spinButton->setInteractable(on);
  if (timerText != nullptr) timerText->gameObject().SetActive(!on);
}

void WheelCooldown::countSpin() {
  ++spinCount;
  ProgressStore::SetInt(keys::ButtonClick, spinCount);
}

void WheelCooldown::StartCountDownTimer() {
  // This is the saved count that countSpin writes, so countSpin must have run for the spin before
  // this call.
  if (ProgressStore::GetInt(keys::ButtonClick) < kSpinsPerCooldown) return;
  startTime = platform::DeviceClock::localNow();
  ProgressStore::SetString(keys::WheelTimer, keys::On);
  ProgressStore::SetString(keys::SpinTime, std::to_string(startTime.hour) + ":" + std::to_string(startTime.minute) +
                                               ":" + std::to_string(startTime.second));
  // storedStart reads this value back; the time of day saved above carries no date.
  ProgressStore::SetString(keys::SpinTimeBinary, std::to_string(startTime.toSeconds()));
  if (spinButton != nullptr) spinButton->setInteractable(false);
  if (timerText != nullptr) timerText->gameObject().SetActive(true);
  spinCount = 0;
  ProgressStore::SetInt(keys::ButtonClick, 0);
  ProgressStore::Flush();
}

}  // namespace deckguard
