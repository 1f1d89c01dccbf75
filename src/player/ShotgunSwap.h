// SPDX-License-Identifier: MIT
// Gives the gun in the player's hands the look of the shotgun in slot 1: the double shotgun
// when "Slot1WeaponId" is 6, the single shotgun otherwise.
//
// Hooks: Awake (creation) swaps the sprite of the SpriteRenderer on this object.
#pragma once

#include "platform/core/Component.h"

namespace platform {
struct Sprite;
}

namespace deckguard {

class ShotgunSwap : public platform::Component {
 public:
  const platform::Sprite* shotGunSprite = nullptr;
  const platform::Sprite* doubleShotGunSprite = nullptr;

  void Awake() override;
};

}  // namespace deckguard
