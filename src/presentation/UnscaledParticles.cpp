// SPDX-License-Identifier: MIT
#include "presentation/UnscaledParticles.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace deckguard {

// Steps a particle effect by real time under a stopped clock, using the system cached here.
void UnscaledParticles::Start() { particleSystem = gameObject().GetComponent<platform::ParticleSystem>(); }

void UnscaledParticles::Update() {
  // A clock speed of exactly 0.01 already returns here, so the effect is not advanced twice.
  if (!playing || particleSystem == nullptr || platform::Time::timeScale >= kStoppedClock) return;
  particleSystem->Simulate(platform::Time::unscaledDeltaTime);
}

}  // namespace deckguard
