// SPDX-License-Identifier: MIT
#include "monsters/HedgehogBlastRules.h"

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "monsters/MonsterController.h"

namespace deckguard {

// Replaces the repeated attack with one blow of the full damageBase; returning true makes
// attackLoop end before its own first blow.
bool HedgehogBlastRules::attackInstead(MonsterController& m, float damageBase) {
  if (ShipTarget* ship = m.battle().shipTarget) ship->DamageShip(damageBase);
  m.playEffect(m.attackSfx_clip, m.attackSfx_volume);
  m.MonsterSuicideBlast();
  return true;
}

}  // namespace deckguard
