// SPDX-License-Identifier: MIT
#include "platform/services/SystemClock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemClock::now() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          // A leap second reads as the last second of its minute.
          .second = local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace platform
