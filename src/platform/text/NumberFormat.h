// SPDX-License-Identifier: MIT
// The number formats the game's labels use.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct NumberFormat {
  // At least two digits, zero-padded: 3 -> "03", 12 -> "12", 123 -> "123" (level and arena
  // numbers, kind ids such as "08").
  static std::string twoDigits(int value);
  // A multiplier or count badge: 3 -> "x3".
  static std::string times(std::int64_t count);
  // A count as the game shows coins, ammunition and scores: plain decimal digits, no
  // grouping, so 1500 -> "1500" and -20 -> "-20".
  static std::string count(std::int64_t value);
  // A countdown as minutes and seconds, each two digits, joined by " : " (5, 0 -> "05 : 00").
  static std::string minutesSeconds(int minutes, int seconds);
};

}  // namespace platform
