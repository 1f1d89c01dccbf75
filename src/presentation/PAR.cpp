// SPDX-License-Identifier: MIT
#include "presentation/PAR.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace deckguard {

// Steps the object's particle system by unscaled frame time while playthis is set and the time
// scale is below kStoppedClock, and otherwise leaves it alone.
void PAR::Start() { particleSystem = gameObject().GetComponent<platform::ParticleSystem>(); }

void PAR::Update() {
  if (!playthis || particleSystem == nullptr || platform::Time::timeScale >= kStoppedClock) return;
  particleSystem->Simulate(platform::Time::unscaledDeltaTime);
}

}  // namespace deckguard
