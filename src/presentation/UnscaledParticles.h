// SPDX-License-Identifier: MIT
// Plays a particle effect while the game clock stands still (the result panel's burst):
// every frame while `playing` is set and the clock's speed is below 0.01, it advances its
// particle system, with the systems on its children, by the real frame time, never
// restarting it. With the clock running the engine advances the effect as usual.
//
// Hooks: Start (first active) takes the particle system on this object; Update advances it.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class ParticleSystem;
}

namespace deckguard {

class UnscaledParticles : public platform::Component {
 public:
  platform::ParticleSystem* particleSystem = nullptr;
  bool playing = false;

  // Below this clock speed the effect is driven on real time.
  static constexpr float kStoppedClock = 0.01f;

  void Start() override;
  void Update() override;
};

}  // namespace deckguard
