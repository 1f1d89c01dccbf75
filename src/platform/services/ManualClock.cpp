// SPDX-License-Identifier: MIT
#include "platform/services/ManualClock.h"

#include <cmath>

#include "platform/core/Time.h"

namespace platform {

// Shows the set start plus manual advances and, if following, the whole seconds of real time since
// the baseline. set() discards earlier advances and moves that baseline.
void ManualClock::set(LocalDateTime now) {
  start_ = now.toSeconds();
  offset_ = 0;
  realTimeAtSet_ = Time::realtimeSinceStartup;
}

LocalDateTime ManualClock::now() const {
  std::int64_t seconds = start_ + offset_;
  if (followsRealTime_) seconds += static_cast<std::int64_t>(std::floor(Time::realtimeSinceStartup - realTimeAtSet_));
  return LocalDateTime::fromSeconds(seconds);
}

}  // namespace platform
