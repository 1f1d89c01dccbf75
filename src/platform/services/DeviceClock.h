// SPDX-License-Identifier: MIT
// The device's own clock, local wall time. Game code reads the date and time only through
// here (the wheel of luck's cool-down), so tests and headless runs can set the clock.
//
// One clock is current at a time, owned by whoever set it; with none set, `localNow()` reads
// the system's clock (SystemClock).
#pragma once

#include "platform/services/LocalDateTime.h"

namespace platform {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual LocalDateTime now() const = 0;

  static DeviceClock* current();
  static void setCurrent(DeviceClock* clock);
  // The current clock's time, or the system's when none is set.
  static LocalDateTime localNow();
};

}  // namespace platform
