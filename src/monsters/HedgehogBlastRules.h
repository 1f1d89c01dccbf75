// SPDX-License-Identifier: MIT
// The hedgehog blows itself up once at the ship: the ship takes the attack's damage at once,
// the attack sound plays, and the monster counts as dead (no coins, no kill) while its blast
// animation ("Attack") plays to the removal event.
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class HedgehogBlastRules : public MonsterKindRules {
 public:
  bool attackInstead(MonsterController& monster, float damageBase) override;
};

}  // namespace deckguard
