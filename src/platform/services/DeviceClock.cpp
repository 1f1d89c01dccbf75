// SPDX-License-Identifier: MIT
#include "platform/services/DeviceClock.h"

#include "platform/services/SystemClock.h"

namespace platform {

namespace {
// Keeps the current clock as one process-wide pointer in a function-local static, null until
// setCurrent() stores one; localNow() then falls back to a temporary SystemClock.
DeviceClock*& currentClock() {
  static DeviceClock* clock = nullptr;
  return clock;
}
}  // namespace

DeviceClock* DeviceClock::current() { return currentClock(); }
void DeviceClock::setCurrent(DeviceClock* clock) { currentClock() = clock; }

LocalDateTime DeviceClock::localNow() {
  if (const DeviceClock* clock = current()) return clock->now();
  return SystemClock{}.now();
}

}  // namespace platform
