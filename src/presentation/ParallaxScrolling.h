// SPDX-License-Identifier: MIT
// A scenery layer that drifts sideways on the game clock: clouds, waves on the lanes, birds.
// Each frame the layer stands at its start position plus (r, 0), where r is the game clock's
// time times `scrollSpeed`, wrapped into [0, wrapLength). With a negative speed the layer
// moves left from wrapLength right of its start back to its start, then jumps back; a layer
// drawn as one period repeated (clouds every wrapLength, waves every period of their strip)
// never shows the jump.
//
// Hooks: Start (first active) records the start position; Update places the layer.
//
// Units: world units and seconds of game time, so the drift stops with the clock.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace deckguard {

class ParallaxScrolling : public platform::Component {
 public:
  static constexpr float kDefaultWrapLength = 29.6f;

  float scrollSpeed = -5.f;               // world units per second; negative is leftward
  float wrapLength = kDefaultWrapLength;  // the layer's period, world units
  platform::Vec2 startPos{};

  // The offset from the start at game time `time`.
  static float offsetAt(double time, float speed, float wrap);

  void Start() override;
  void Update() override;
};

}  // namespace deckguard
