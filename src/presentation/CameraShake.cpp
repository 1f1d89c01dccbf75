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
  if (!Shaking) {
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
  }
  ShakeDecay = kDecay;
  ShakeIntensity = kIntensity;
  Shaking = true;
  light_ = false;
}

void CameraShake::shakeLightly() {
  if (Shaking && !light_) return;  // a blast's shake is running
  if (!Shaking) {
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
  }
  ShakeDecay = kDecay * kLightShare;
  ShakeIntensity = kIntensity * kLightShare;
  Shaking = true;
  light_ = true;
}

void CameraShake::Update() {
  if (ShakeIntensity > 0.f) {
    // A light shake draws from its own stream; a blast's keeps the game's draws it always made.
    const platform::Vec3 jump = light_ ? jitter_.insideUnitSphere() : Random::insideUnitSphere();
    transform().setPosition(OriginalPos + jump * ShakeIntensity);
    const auto jitter = [this] {
      return (light_ ? jitter_.range(-ShakeIntensity, ShakeIntensity)
                     : Random::Range(-ShakeIntensity, ShakeIntensity)) *
             kRotationShare;
    };
    platform::Quat q{OriginalRot.x + jitter(), OriginalRot.y + jitter(), OriginalRot.z + jitter(),
                     OriginalRot.w + jitter()};
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    transform().setRotation({q.x / norm, q.y / norm, q.z / norm, q.w / norm});
    ShakeIntensity -= ShakeDecay;
  } else if (Shaking) {
    Shaking = false;
    transform().setPosition(OriginalPos);
    transform().setRotation(OriginalRot);
  }
}

}  // namespace deckguard
