// SPDX-License-Identifier: MIT
// The system's clock in the local time zone.
#pragma once

#include "platform/services/DeviceClock.h"

namespace platform {

class SystemClock final : public DeviceClock {
 public:
  LocalDateTime now() const override;
};

}  // namespace platform
