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
}

void CameraShake::Update() {
  if (ShakeIntensity > 0.f) {
    transform().setPosition(OriginalPos + Random::insideUnitSphere() * ShakeIntensity);
    const auto jitter = [this] { return Random::Range(-ShakeIntensity, ShakeIntensity) * kRotationShare; };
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
