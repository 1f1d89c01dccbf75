// SPDX-License-Identifier: MIT
// A gasoline can lying on the water, tagged "Gasoline", waiting for a shot. Any projectile
// touching any can sets off every can on the field (PowerupController::GasolineCanBlast);
// each can's blast sets every monster within its radius on fire with gasoline fire, and fire
// ends a running freeze.
//
// Hooks: none of its own; the controller that keeps the cans calls BlastGasoline.
//
// Ownership: `controller` is the battle's explosive controller, set when the can lands.
#pragma once

#include <string>

#include "explosives/AreaHit.h"
#include "platform/core/Component.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class PowerupController;

class GasolineCan : public platform::Component {
 public:
  float gasolineDamageRadius = 5.f;  // world units
  std::string blastParticle;         // template: the can's blast, created where it stood
  const platform::AudioClip* canBlastSfx = nullptr;
  float canBlastSfxVolume = 1.f;
  PowerupController* controller = nullptr;

  // The blast: its sound, then the fire.
  void BlastGasoline();
  // Every monster in reach catches gasoline fire; a freeze melts.
  void BlastFire_RadiusCall();

 private:
  bool blasted_ = false;
  AreaHit::Scratch scratch_;
};

}  // namespace deckguard
