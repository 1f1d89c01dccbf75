// SPDX-License-Identifier: MIT
#include "platform/text/NumberFormat.h"

#include <fmt/format.h>

namespace platform {

// A minus sign counts towards the width, so -5 gives "-5".
std::string NumberFormat::twoDigits(int value) { return fmt::format("{:02}", value); }

std::string NumberFormat::times(std::int64_t count) { return fmt::format("x{}", count); }

std::string NumberFormat::count(std::int64_t value) { return fmt::format("{}", value); }

std::string NumberFormat::minutesSeconds(int minutes, int seconds) {
  // Seconds are not carried into minutes: 1 and 75 give "01 : 75".
  return fmt::format("{:02} : {:02}", minutes, seconds);
}

}  // namespace platform
