// SPDX-License-Identifier: MIT
// A tar zone of the tar barrel (defence 5): a trigger on the water in front of the ship.
// A monster that walks in is slowed to its tar share of its speed until it walks out.
//
// Hooks: OnTriggerEnter2D / OnTriggerExit2D, in the fixed step, for colliders tagged
// "Monster"; the monster is the MonsterController above the collider.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class TarBarrel : public platform::Component {
 public:
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
};

}  // namespace deckguard
