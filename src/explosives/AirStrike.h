// SPDX-License-Identifier: MIT
// One falling part of an air strike. The strike is created at its template's own place, above
// the field; each part falls at its own speed to a height drawn at random under the strike and
// explodes there: its blast appears, every monster within its radius takes the strike's damage
// ("Explosive9Damage", no fall-off), the multi-kill check runs after each collider it touched,
// and the part goes (the strike with its last part).
//
// Hooks: Awake finds the battle context; Start (first activation) draws the height and reads the damage; Update falls
// or explodes (game time).
//
// Ownership: the part belongs to its strike's tree; the clip to the AudioLibrary.
#pragma once

#include <cstdint>
#include <string>

#include "explosives/AreaHit.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class AirStrike : public platform::Component {
 public:
  float damageRadius = 3.f;          // world units
  std::int32_t airStrikeDamage = 5;  // until read at the first activation
  float speed = 10.f;                // template: falling speed, world units per second
  float destroyPos = 0.f;            // the local height at which it explodes
  const platform::AudioClip* blastSound = nullptr;
  std::string blastParticle;  // template

  static constexpr float kLowestBlast = -11.f;  // local heights the blast is drawn from
  static constexpr float kHighestBlast = -9.3f;

  // The area hit of one part. Returns the number of monsters hit.
  int RadiusCall_AirStrike();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  AreaHit::Scratch scratch_;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
