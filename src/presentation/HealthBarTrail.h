// SPDX-License-Identifier: MIT
// The "damage" band of a monster's health bar: a light band behind the fill that shows the
// health just lost and drains after it a moment later, so a hit reads as a bite out of the
// bar. It sits on the bar; the monster shortens the fill (its x scale) and this follows.
//
// Hooks: Update compares the band with the fill once a frame (game time: a paused battle
// holds it). A fill that grows (a heal) takes the band with it at once.
//
// Ownership: `fill` and `band` are parts of the bar's own tree (set by the template).
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Transform;
}

namespace deckguard {

class HealthBarTrail : public platform::Component {
 public:
  platform::Transform* fill = nullptr;
  platform::Transform* band = nullptr;

  static constexpr float kHoldSeconds = 0.35f;    // the band waits this long after a hit
  static constexpr float kDrainPerSecond = 1.4f;  // then drains this much x scale a second

  void Update() override;

  // The band's share of the bar (its x scale).
  float bandScale() const;

 private:
  float lastFill_ = -1.f;
  float hold_ = 0.f;
};

}  // namespace deckguard
