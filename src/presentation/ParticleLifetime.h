// SPDX-License-Identifier: MIT
// Removes a finished effect: a particle effect as soon as its particles are gone, a picture
// without particles a moment after it appeared, and a rocket's smoke puff rises and shrinks
// until its rocket takes it away.
//
// Hooks: Awake binds "CancelLooping" for the effect's animation; Start (first active) takes
// the object's particle system and sprite; Update rises the puff or removes the effect.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace deckguard {

class ParticleLifetime : public platform::Component {
 public:
  platform::ParticleSystem* particles = nullptr;
  platform::SpriteRenderer* rocketSmoke = nullptr;
  bool isRocket = false;  // layout: the object is a rocket's smoke puff

  static constexpr float kPictureLifeSeconds = 0.66f;
  static constexpr float kPuffRiseSpeed = 0.3f;     // world units per second
  static constexpr float kPuffShrinkSpeed = 0.35f;  // scale units per second

  void Awake() override;
  void Start() override;
  void Update() override;

  // Lets the particle system end its current cycle and stop (called by animation events).
  void CancelLooping();

 private:
  bool removalSet_ = false;
};

}  // namespace deckguard
