// SPDX-License-Identifier: MIT
// A device clock that shows what it is told: tests set and advance it by hand. With
// `followsRealTime` it also runs on with the engine's real time (Time::realtimeSinceStartup),
// which headless runs simulate, so a run's device clock moves exactly as its frames do.
#pragma once

#include <cstdint>

#include "platform/services/DeviceClock.h"

namespace platform {

class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(LocalDateTime start, bool followsRealTime = false)
      : start_(start.toSeconds()), followsRealTime_(followsRealTime) {}

  void set(LocalDateTime now);
  void advance(std::int64_t seconds) { offset_ += seconds; }

  LocalDateTime now() const override;

 private:
  std::int64_t start_;
  std::int64_t offset_ = 0;
  double realTimeAtSet_ = 0.0;
  bool followsRealTime_;
};

}  // namespace platform
