// SPDX-License-Identifier: MIT
// A date and time on the local wall clock (proleptic Gregorian calendar, 24-hour clock), with
// whole-second arithmetic. Its seconds count from 0001-01-01 00:00:00, so a value read back
// from 0 (an absent saved time) is the start of year 1.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct LocalDateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;

  // A real calendar day and a time of day within 00:00:00..23:59:59.
  bool valid() const;
  // Seconds since 0001-01-01 00:00:00; days since then for dayNumber(), which sorts by
  // calendar day. Only meaningful for valid values.
  std::int64_t toSeconds() const;
  std::int64_t dayNumber() const;
  static LocalDateTime fromSeconds(std::int64_t seconds);
  LocalDateTime plusSeconds(std::int64_t seconds) const { return fromSeconds(toSeconds() + seconds); }
  // "2026-01-05 09:03:07", for logs and records.
  std::string text() const;

  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace platform
