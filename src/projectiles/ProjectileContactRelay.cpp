// SPDX-License-Identifier: MIT
#include "projectiles/ProjectileContactRelay.h"

#include "platform/core/GameObject.h"
#include "projectiles/Projectile.h"

namespace deckguard {

// Looks for the Projectile from the parent upward, skipping this object, and keeps it for later
// trigger contacts; with none found, contacts are dropped.
void ProjectileContactRelay::Awake() {
  if (platform::GameObject* parent = gameObject().parent()) projectile_ = parent->GetComponentInParent<Projectile>();
}

void ProjectileContactRelay::OnTriggerEnter2D(platform::Collider2D& other) {
  if (projectile_ != nullptr) projectile_->OnTriggerEnter2D(other);
}

}  // namespace deckguard
