// SPDX-License-Identifier: MIT
#include "presentation/ParticleLifetime.h"

#include <algorithm>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

// Takes one of three paths each frame: a rocket puff moves and shrinks, an object without
// particles gets one delayed removal, and a particle effect goes once its system is no longer
// alive.
void ParticleLifetime::Awake() {
  platform::AnimationEventReceiver::of(gameObject()).bind("CancelLooping", [this] { CancelLooping(); });
}

void ParticleLifetime::Start() {
  particles = gameObject().GetComponent<platform::ParticleSystem>();
  rocketSmoke = gameObject().GetComponent<platform::SpriteRenderer>();
}

void ParticleLifetime::Update() {
  const float dt = platform::Time::deltaTime;
  if (isRocket) {
    transform().translate({0.f, kPuffRiseSpeed * dt, 0.f});
    // A puff that outlives its shrinking stays a point instead of turning inside out.
    const platform::Vec3 s = transform().localScale();
    // The loss is linear: a puff at scale 1 reaches zero after about 2.9 s.
    const float shrink = kPuffShrinkSpeed * dt;
    transform().setLocalScale({std::max(0.f, s.x - shrink), std::max(0.f, s.y - shrink), std::max(0.f, s.z - shrink)});
    return;
  }
  if (particles == nullptr) {
    // Update keeps running until the delay is over, so the flag makes this request a single one.
    if (!removalSet_) platform::Destroy(gameObject(), kPictureLifeSeconds);
    removalSet_ = true;
    return;
  }
  if (!particles->IsAlive()) platform::Destroy(gameObject());
}

void ParticleLifetime::CancelLooping() {
  // The event is bound in Awake, so it can arrive before Start has filled the pointer.
  if (particles == nullptr) particles = gameObject().GetComponent<platform::ParticleSystem>();
  if (particles != nullptr) particles->loop = false;
}

}  // namespace deckguard
