// SPDX-License-Identifier: MIT
#include "player/ShotgunSwap.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/WeaponSelection.h"

namespace deckguard {

// Picks one of two sprites once, at creation, from the weapon in slot 1; any weapon but the double
// shotgun gives the single one.
void ShotgunSwap::Awake() {
  auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>();
  if (renderer == nullptr) return;
  const bool isDouble = WeaponSelection::slotWeapon(1) == AllWeapons::DoubleShotGun;
  renderer->setSprite(isDouble ? doubleShotGunSprite : shotGunSprite);
}

}  // namespace deckguard
