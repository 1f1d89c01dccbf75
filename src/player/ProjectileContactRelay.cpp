// SPDX-License-Identifier: MIT
#include "player/ProjectileContactRelay.h"

#include "platform/core/GameObject.h"
#include "player/Projectile.h"

namespace deckguard {

// Passes trigger contacts on to the projectile found when the relay wakes; the search starts at
// the parent, and without a result contacts are dropped.
void ProjectileContactRelay::Awake() {
  if (platform::GameObject* parent = gameObject().parent()) projectile_ = parent->GetComponentInParent<Projectile>();
}

void ProjectileContactRelay::OnTriggerEnter2D(platform::Collider2D& other) {
  if (projectile_ != nullptr) projectile_->OnTriggerEnter2D(other);
}

}  // namespace deckguard
