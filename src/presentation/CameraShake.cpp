// SPDX-License-Identifier: MIT
#include "presentation/CameraShake.h"

#include <cmath>

#include "context/BattleContext.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace deckguard {

using platform::Random;

void CameraShake::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->cameraShake, this);
}

void CameraShake::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->cameraShake, this);
}

void CameraShake::DoShake() {
  // A blast that takes over a light shake skips this, since the camera is already displaced and
  // its current pose is not the one to return to.
  if (!Shaking) {
    originalPos = transform().position();
    originalRot = transform().rotation();
  }
  shakeDecay = kDecay;
  shakeIntensity = kIntensity;
  Shaking = true;
  light_ = false;
}

void CameraShake::shakeLightly() {
  if (Shaking && !light_) return;  // a blast's shake is running
  if (!Shaking) {
    originalPos = transform().position();
    originalRot = transform().rotation();
  }
  // Decay shrinks by the same share as intensity, so a light shake is weaker but lasts as many
  // frames as a blast's.
  shakeDecay = kDecay * kLightShare;
  shakeIntensity = kIntensity * kLightShare;
  Shaking = true;
  light_ = true;
}

void CameraShake::Update() {
  // From 0.065, losing 0.01 a frame, the jumps use 0.065, 0.055 and so on down to 0.005. That is
  // seven updates, and the eighth restores the pose. The loss is per update, not per second.
  if (shakeIntensity > 0.f) {
    // A light shake draws from its own stream; a blast's keeps the game's draws it always made.
    const platform::Vec3 jump = light_ ? jitter_.insideUnitSphere() : Random::insideUnitSphere();
    transform().setPosition(originalPos + jump * shakeIntensity);
    const auto jitter = [this] {
      return (light_ ? jitter_.range(-shakeIntensity, shakeIntensity)
                     : Random::Range(-shakeIntensity, shakeIntensity)) *
             kRotationShare;
    };
    platform::Quat q{originalRot.x + jitter(), originalRot.y + jitter(), originalRot.z + jitter(),
                     originalRot.w + jitter()};
    // Jittering the four components separately breaks the unit length a rotation needs, so the
    // result is scaled back to it.
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    transform().setRotation({q.x / norm, q.y / norm, q.z / norm, q.w / norm});
    shakeIntensity -= shakeDecay;
  } else if (Shaking) {
    Shaking = false;
    transform().setPosition(originalPos);
    transform().setRotation(originalRot);
  }
}

}  // namespace deckguard
