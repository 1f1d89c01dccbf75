// SPDX-License-Identifier: MIT
#include "platform/services/LocalDateTime.h"

#include <fmt/format.h>

#include <chrono>

namespace platform {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Converts between calendar fields and a running count of seconds: the chrono calendar turns dates
// into day counts and back, and plain arithmetic handles the time of day. valid() is separate, and
// the conversions do not call it.
constexpr std::int64_t kSecondsPerDay = 86400;

sys_days firstDay() { return sys_days{year{1} / 1 / 1}; }

// Rounds down where / truncates towards zero. For -1 second, floorDiv(-1, 86400) is 0 - 1 = -1,
// which leaves fromSeconds() a rest of 86399, so the time reads 23:59:59 of the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

bool LocalDateTime::valid() const {
  // The ranges are checked before the casts to unsigned below; date.ok() then rejects days the
  // month lacks, such as 30 February.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t LocalDateTime::dayNumber() const {
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  return (sys_days{date} - firstDay()).count();
}

std::int64_t LocalDateTime::toSeconds() const {
  // 0001-01-02 00:01:05 gives 1 * 86400 + 0 + 60 + 5 = 86465.
  return dayNumber() * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
  const std::int64_t dayCount = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t rest = seconds - dayCount * kSecondsPerDay;
  const year_month_day date{firstDay() + days{dayCount}};
  LocalDateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string LocalDateTime::text() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace platform
