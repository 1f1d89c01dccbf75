// SPDX-License-Identifier: MIT
#include "explosives/GasolineCan.h"

#include "explosives/PowerupController.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"

namespace deckguard {

// Sets off one can: blasted_ limits the sound to the first call, while the fire step runs on every
// call, so a repeated blast ignites the area again.
void GasolineCan::BlastGasoline() {
  if (!blasted_) {
    blasted_ = true;
    if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(canBlastSfx, canBlastSfxVolume);
  }
  BlastFire_RadiusCall();
}

// Centres the fire on the can's current position, ignoring depth. The count from ignite goes only
// into the trace event; the controller is told to end the freeze even when lit is 0.
void GasolineCan::BlastFire_RadiusCall() {
  const platform::Vec3 at = transform().position();
  const int lit = AreaHit::ignite(at.xy(), gasolineDamageRadius, true, scratch_);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("explosive_effect", {{"effect", "can_fire"},
                                                    {"kind", "Gasoline"},
                                                    {"x", at.x},
                                                    {"y", at.y},
                                                    {"radius", gasolineDamageRadius},
                                                    {"lit", lit}});
  }
  if (controller != nullptr) controller->UnFreezeForFire();
}

}  // namespace deckguard
