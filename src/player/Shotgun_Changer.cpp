// SPDX-License-Identifier: MIT
#include "player/Shotgun_Changer.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Weapon_Selection.h"

namespace deckguard {

// Sets the sprite a single time on waking, double when slot 1 holds the double shotgun, otherwise
// single; an object without a SpriteRenderer stays unchanged.
void Shotgun_Changer::Awake() {
  auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>();
  if (renderer == nullptr) return;
  const bool isDouble = Weapon_Selection::slotWeapon(1) == AllWeapons::DoubleShotGun;
  renderer->setSprite(isDouble ? doubleShotGunSprite : shotGunSprite);
}

}  // namespace deckguard
