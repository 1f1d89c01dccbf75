// SPDX-License-Identifier: MIT
#include "rewards/DailyTimer.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/TimeSource.h"

namespace deckguard {

using platform::SettingsStore;

// Keeps one claim button closed until a wait has run out by the time service's clock. A click
// saves a standby mark and starts check, which fetches the time, replaces the mark with it and
// hands over to configure. That compares start and present, then sets the button, the fill and the
// flags that let Update count down. When the countdown ends, Update runs check again.
std::optional<int> DailyTimer::secondsOfDay(std::string_view text) {
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? text.find(':') : text.size();
    // A missing colon or an empty part, as in "12::30", refuses the whole text.
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, parts[i]);
    // The number must fill its part: "5x" is refused, and so is "1:2:3:4", whose last part is
    // "3:4".
    if (error != std::errc() || stop != text.data() + end) return std::nullopt;
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  // from_chars accepts a minus sign, so negative parts have to be refused here.
  if (parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) {
    return std::nullopt;
  }
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

void DailyTimer::setOpen(bool open, std::string_view text) {
  if (timerButton != nullptr) timerButton->setInteractable(open);
  if (timeLabel != nullptr) timeLabel->setText(std::string(text));
}

void DailyTimer::showFill() {
  // The value can leave 0 to 1, for instance below 0 once the wait is over.
  if (progress != nullptr) progress->fillAmount = std::clamp(value, 0.f, 1.f);
}

void DailyTimer::Start() {
  const auto timer = SettingsStore::GetString(kTimerKey);
  if (!timer || timer->empty()) {
    setOpen(true, kClaim);
    return;
  }
  setOpen(false, kNotReady);
  StartRoutine(check());
}

platform::Routine DailyTimer::check() {
  setOpen(false, kChecking);
  if (TimeSource::current() == nullptr) {
    setOpen(false, kNotReady);
    co_return;
  }
  const TimeSource::Fetch fetch = TimeSource::current()->GetTime();
  platform::WaitUntil ended{[&fetch] { return fetch.ended(); }};
  co_await ended;
  const TimeSource* source = TimeSource::current();
  // Without the service's clock nothing is decided (nor saved): the button waits, closed.
  if (source == nullptr || !TimeSource::connected()) {
    setOpen(false, kNotReady);
    co_return;
  }
  const std::string timer = SettingsStore::GetString(kTimerKey).value_or("");
  if (timer == kStandby) {
    // The wait counts from this answer of the service, not from the moment of the click.
    SettingsStore::SetString(kTimerKey, source->currentTime);
    SettingsStore::SetInt(kDateKey, source->dayStamp());
    SettingsStore::Flush();
    configure();
  } else if (secondsOfDay(timer)) {
    const int stored = SettingsStore::GetInt(kDateKey);
    // Days are compared first because configure subtracts times of day, which has meaning only
    // within one day: 23:00 to 01:00 would give minus 22 hours.
    if (stored < source->dayStamp()) {
      setOpen(true, kClaim);
    } else if (stored == source->dayStamp()) {
      configure();
    } else {
      setOpen(false, kNotReady);
    }
  } else {
    configure();
  }
}

void DailyTimer::configure() {
  const TimeSource* source = TimeSource::current();
  const auto start = secondsOfDay(SettingsStore::GetString(kTimerKey).value_or(""));
  const auto now = source != nullptr ? secondsOfDay(source->currentTime) : std::nullopt;
  // At least one second, so an authored wait of zero does not divide by zero.
  const int wait = std::max(waitSeconds(), 1);
  // A saved start that is not a time of day (a damaged setting) counts as never started.
  if (!start || !now) {
    timerComplete = true;
    timerIsReady = false;
    setOpen(true, kClaim);
    return;
  }
  const int elapsed = *now - *start;
  // With a wait of 3600 seconds, 900 elapsed leave 0.75 of the fill.
  value = static_cast<float>(wait - elapsed) / static_cast<float>(wait);
  showFill();
  if (elapsed >= wait) {
    timerComplete = true;
    setOpen(true, kClaim);
  } else {
    timerComplete = false;
    setOpen(false, kNotReady);
    timerIsReady = true;
  }
}

void DailyTimer::Update() {
  // timerIsReady means that a countdown is running, not that the reward can be claimed.
  if (!timerIsReady || timerComplete) return;
  const auto timer = SettingsStore::GetString(kTimerKey);
  if (!timer || timer->empty()) return;
  value -= platform::Time::unscaledDeltaTime / static_cast<float>(std::max(waitSeconds(), 1));
  showFill();
  // timerComplete stops Update from starting another check every frame; configure lowers it again
  // if time is left.
  if (value <= 0.f) {
    // The local countdown only asks again; the service's clock decides.
    timerComplete = true;
    StartRoutine(check());
  }
}

void DailyTimer::rewardClicked() {
  platform::Log::info("daily timer: reward {}", rewardToEarn);
  // Saved before the fetch: if the game closes before an answer, the next Start finds the mark and
  // runs the check again.
  SettingsStore::SetString(kTimerKey, kStandby);
  SettingsStore::Flush();
  // With both flags down Update leaves the fill full until configure has a start time.
  timerComplete = false;
  timerIsReady = false;
  value = 1.f;
  showFill();
  StartRoutine(check());
}

}  // namespace deckguard
