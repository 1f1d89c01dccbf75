// SPDX-License-Identifier: MIT
#include "rewards/DailyCalendar.h"

#include <fmt/format.h>

#include <cmath>

#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "rewards/TimeSource.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

// Decides after the start whether a day's reward is due, shows the panel for that day and plays
// the claim. Start launches decide, which waits for the time source and then hides the panel,
// shows it at once on a first visit, or leaves the choice to timeCheck, which compares the
// service's time with the saved one. Showing the panel selects the day and fills todayIndex and
// todayReward. The claim and the animation in Update work from that selection and do nothing
// before it exists.
constexpr float kPulseScale = 1.12f;
constexpr float kPulseSeconds = 0.45f;

void show(platform::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

void setText(platform::Label* label, std::string text) {
  if (label != nullptr) label->setText(std::move(text));
}

// The showing time as saved, field by field.
platform::LocalDateTime storedShowing() {
  return {.year = ProgressStore::GetInt(keys::Year),
          .month = ProgressStore::GetInt(keys::Month),
          .day = ProgressStore::GetInt(keys::Day),
          .hour = ProgressStore::GetInt(keys::Hour),
          .minute = ProgressStore::GetInt(keys::Minute),
          .second = ProgressStore::GetInt(keys::Seconds)};
}

}  // namespace

int DailyCalendar::storedWeek() {
  const int week = ProgressStore::GetInt(keys::Week);
  return week >= 1 && week <= kWeeks ? week : 1;
}

std::string DailyCalendar::claimText(const Reward& reward) {
  return fmt::format("You Claim Day{}{}Bonus Congrtz", Reward::name(reward.type), reward.amount);
}

void DailyCalendar::Start() {
  // The week key alone tells whether a position was ever saved, so week and day are written
  // together.
  if (!ProgressStore::HasKey(keys::Week)) {
    ProgressStore::SetInt(keys::WeekDay, 1);
    ProgressStore::SetInt(keys::Week, 1);
  }
  // Read before the deciding sequence can store a new time, so the label shows the previous
  // showing.
  setText(oldTimeText, ProgressStore::GetString(keys::Time).value_or(""));
  StartRoutine(decide());
  ProgressStore::Flush();
}

platform::Routine DailyCalendar::decide() {
  co_await platform::NextFrame();
  // A source made in the same frame as the calendar is still on its first fetch: its
  // answer decides, not the flag it had before it ever asked.
  if (TimeSource::current() != nullptr && TimeSource::current()->firstFetchPending()) {
    // The wait also ends when the source goes away; otherwise the routine would never resume.
    platform::WaitUntil answered{
        [] { return TimeSource::current() == nullptr || !TimeSource::current()->firstFetchPending(); }};
    co_await answered;
  }
  // Looked up again, because the source may have gone during the wait.
  TimeSource* source = TimeSource::current();
  setText(timeLabel, source != nullptr ? source->timeData : std::string());
  if (!TimeSource::connected()) {
    hidePanel();
  } else if (ProgressStore::HasKey(keys::Time)) {
    co_await timeCheck();
  } else {
    // The first visit ever: today is day 1 at once; the check stores the time.
    StartRoutine(timeCheck());
    showPanel();
  }
}

platform::Routine DailyCalendar::timeCheck() {
  if (TimeSource::current() == nullptr) co_return;
  // The fetch is a local of the routine and lives on while the routine is suspended, so the
  // condition below may hold it by reference.
  const TimeSource::Fetch fetch = TimeSource::current()->GetTime();
  platform::WaitUntil ended{[&fetch] { return fetch.ended(); }};
  co_await ended;
  const TimeSource* source = TimeSource::current();
  if (source == nullptr) co_return;
  // On a first visit decide shows the panel itself, so only the time is stored here. Showing it
  // again would move the saved day on twice.
  if (!ProgressStore::HasKey(keys::Time)) {
    storeCurrentTime();
    co_return;
  }
  const platform::LocalDateTime now = source->serviceTime();
  const platform::LocalDateTime then = storedShowing();
  // A failed fetch leaves the last good answer, which the comparison then uses; a source that
  // never had one cannot tell the time.
  if (!now.valid()) {
    hidePanel();
    co_return;
  }
  // A damaged saved time is treated as long ago: the calendar shows, and saves a good one.
  if (then.valid() && now.toSeconds() - then.toSeconds() < kSecondsBetweenShowings) {
    hidePanel();
    co_return;
  }
  if (!then.valid()) platform::Log::warning("the saved calendar time is damaged; the calendar counts from now");
  showPanel();
  storeCurrentTime();
}

void DailyCalendar::showPanel() {
  // Read before selectToday, which moves the saved week on after day 7; read later, the row would
  // show next week's cells.
  const int week = storedWeek();
  for (const DayButton& day : dayButtons) {
    // Cells count from 0 and weeks from 1: in week 2 each day shows cells[1] and hides the rest.
    for (int w = 0; w < kWeeks; ++w) show(day.cells[static_cast<std::size_t>(w)], w + 1 == week);
  }
  selectToday();
  if (SoundManager* sound = Services::sound()) sound->play(SoundManager::Cue::RewardPanel);
  show(panel, true);
}

// Highlights the saved day, then saves the one after it. Week 2 day 3 highlights index 2 and saves
// day 4; week 4 day 7 highlights index 6 and saves week 1 day 1.
void DailyCalendar::selectToday() {
  const int day = ProgressStore::GetInt(keys::WeekDay);
  const int week = storedWeek();
  if (day >= 1 && day < kDaysPerWeek) {
    highlight(day - 1, week);
    ProgressStore::SetInt(keys::WeekDay, day + 1);
  } else if (day == kDaysPerWeek) {
    highlight(kDaysPerWeek - 1, week);
    ProgressStore::SetInt(keys::WeekDay, 1);
    ProgressStore::SetInt(keys::Week, week == kWeeks ? 1 : week + 1);
  }
  ProgressStore::Flush();
}

void DailyCalendar::highlight(int index, int week) {
  todayIndex = index;
  // Read before the week moves on, so day 7 pays from its own week.
  todayReward = rewards[static_cast<std::size_t>(week - 1)][static_cast<std::size_t>(index)];
  const DayButton& day = dayButtons[static_cast<std::size_t>(index)];
  show(day.highlight, true);
  if (day.highlight != nullptr) {
    // The pulse loops, so its id is kept for hidePanel to cancel.
    pulse_ = platform::Tween::scale(
        *day.highlight, {kPulseScale, kPulseScale, 1.f}, kPulseSeconds,
        {.ease = platform::Ease::InOutSine, .realTime = true, .loop = platform::TweenLoop::PingPong});
  }
}

void DailyCalendar::storeCurrentTime() {
  const TimeSource* source = TimeSource::current();
  // Without a source the previous showing stays saved as it was.
  if (source == nullptr) return;
  // Once this key exists, later starts go through the 24 hour comparison instead of the
  // first-visit path.
  ProgressStore::SetString(keys::Time, source->currentTime);
  ProgressStore::SetInt(keys::Date, static_cast<int>(source->GetCurrentDateNow()));
  ProgressStore::SetInt(keys::Month, source->month);
  ProgressStore::SetInt(keys::Day, source->day);
  ProgressStore::SetInt(keys::Year, source->year);
  ProgressStore::SetInt(keys::Hour, source->hour);
  ProgressStore::SetInt(keys::Minute, source->minute);
  ProgressStore::SetInt(keys::Seconds, source->seconds);
  ProgressStore::Flush();
}

void DailyCalendar::ClaimRewardButtonFnc() {
  // One claim per calendar object, and none before a day was selected, since todayIndex indexes
  // the array below.
  if (claimed || todayIndex < 0) return;
  claimed = true;
  if (SoundManager* sound = Services::sound()) sound->play(SoundManager::Cue::DailyReward);
  // Hides the whole row first and then brings today's button back, so the order matters: it alone
  // is left to move and grow.
  for (const DayButton& day : dayButtons) show(day.root, false);
  show(claimButton, false);
  show(dayButtons[static_cast<std::size_t>(todayIndex)].root, true);
  claimMoving = true;
  claimGrowing = true;
  todayReward.pay();
  // Saves the paid reward right away instead of leaving it to a later flush.
  ProgressStore::Flush();
  setText(claimRewardText, claimText(todayReward));
}

void DailyCalendar::Update() {
  if (todayIndex < 0) return;
  platform::GameObject* today = dayButtons[static_cast<std::size_t>(todayIndex)].root;
  if (today == nullptr) return;
  platform::Transform& t = today->transform();
  if (claimMoving) {
    const platform::Vec3 at = t.localPosition();
    const platform::Vec2 to = kClaimTarget - platform::Vec2{at.x, at.y};
    const float distance = std::hypot(to.x, to.y);
    const float step = kClaimSpeed * platform::Time::unscaledDeltaTime;
    // Within one step of the target the button is set exactly on it, so it cannot overshoot. At
    // 600 units per second a 0.02 second frame moves 12 units. A distance of 0 also ends here,
    // which keeps the division below from dividing by zero.
    if (distance <= step) {
      t.setLocalPosition({kClaimTarget.x, kClaimTarget.y, at.z});
      claimMoving = false;
    } else {
      t.setLocalPosition({at.x + to.x / distance * step, at.y + to.y / distance * step, at.z});
    }
  }
  if (claimGrowing) {
    const platform::Vec3 s = t.localScale();
    // Growth counts frames, not time: from scale 1 it takes about twenty frames to pass 2,
    // whatever their length.
    t.setLocalScale({s.x + kClaimGrowthPerFrame, s.y + kClaimGrowthPerFrame, s.z});
    // The flag drops in the same frame, so the delayed hiding is started once.
    if (s.x + kClaimGrowthPerFrame > kClaimFinalScale) {
      claimGrowing = false;
      StartRoutine(hideLater());
    }
  }
}

platform::Routine DailyCalendar::hideLater() {
  co_await platform::WaitForSecondsRealtime(kHideAfterClaimSeconds);
  hidePanel();
}

void DailyCalendar::hidePanel() {
  // An id of 0 means no pulse is running, as when the panel is hidden without ever being shown.
  if (pulse_ != 0) platform::Tween::cancel(pulse_);
  pulse_ = 0;
  show(panel, false);
}

}  // namespace deckguard
