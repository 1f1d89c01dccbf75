// SPDX-License-Identifier: MIT
#include "presentation/HealthBarTrail.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace deckguard {

float HealthBarTrail::bandScale() const { return band != nullptr ? band->localScale().x : 0.f; }

void HealthBarTrail::Update() {
  if (fill == nullptr || band == nullptr) return;
  const float f = std::max(0.f, fill->localScale().x);
  platform::Vec3 s = band->localScale();
  // The negative start value keeps the first frame from counting as a hit. Each further drop
  // restarts the wait.
  if (lastFill_ >= 0.f && f < lastFill_) hold_ = kHoldSeconds;
  lastFill_ = f;
  if (s.x <= f) {
    s.x = f;
  } else if (hold_ > 0.f) {
    hold_ -= platform::Time::deltaTime;
  } else {
    // A band at 1.0 over a fill at 0.3 takes 0.5 s to drain, and never passes below the fill.
    s.x = std::max(f, s.x - kDrainPerSecond * platform::Time::deltaTime);
  }
  band->setLocalScale(s);
}

}  // namespace deckguard
