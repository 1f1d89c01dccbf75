// SPDX-License-Identifier: MIT
// The reward tables of content/rewards/: the calendar's 28 rewards (calendar.json), the
// wheel's 8 slices and cool-down (wheel.json), the daily timer's wait (daily_timer.json), the
// bonus arrow's items (bonus_arrow.json) and the reminder texts (reminders.json). Each is read
// whole or refused: a missing field, a field of the wrong type, an unknown field, a reward of
// an unknown type or a count that does not fit gives an error naming the file and the record,
// and nothing half-read.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rewards/BonusItem.h"
#include "rewards/DailyCalendar.h"
#include "rewards/LuckWheel.h"
#include "rewards/Reminders.h"
#include "rewards/Reward.h"

namespace deckguard {

struct Duration {
  int hours = 0, minutes = 0, seconds = 0;
};

class RewardContent {
 public:
  using CalendarTable = std::array<std::array<Reward, DailyCalendar::kDaysPerWeek>, DailyCalendar::kWeeks>;
  struct WheelTable {
    std::array<Reward, LuckWheel::kSlices> slices{};
    Duration cooldown;
  };
  struct DailyTimerTable {
    Duration wait;
    int rewardToEarn = 0;
  };

  // content/rewards/<name>
  static std::filesystem::path file(std::string_view name);

  static std::optional<CalendarTable> calendar(const std::filesystem::path& file, std::string& error);
  static std::optional<WheelTable> wheel(const std::filesystem::path& file, std::string& error);
  static std::optional<DailyTimerTable> dailyTimer(const std::filesystem::path& file, std::string& error);
  static std::optional<std::vector<BonusItem>> bonusArrow(const std::filesystem::path& file, std::string& error);
  static std::optional<std::vector<ReminderText>> reminders(const std::filesystem::path& file, std::string& error);
};

}  // namespace deckguard
