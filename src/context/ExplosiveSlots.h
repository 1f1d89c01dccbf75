// SPDX-License-Identifier: MIT
// What the battle asks of the explosive slots (PowerupManager and the explosives, not built
// yet). Plugged into the battle context (BattleContext::explosives) when they wake; until then
// the player has no dynamite and a call does nothing. The slots' battle-wide states (freezing,
// the iceberg, the gas) are flags of the context itself.
#pragma once

namespace deckguard {

class ExplosiveSlots {
 public:
  // Dynamite the player has (the dynamite tutorial waits for one).
  virtual int dynamiteCount() const = 0;
  // A projectile touched a gasoline can: every can on the field explodes.
  virtual void GasolineCanBlast() = 0;
  // Each blast of the ship's bombs: the explosives' hit on every monster in reach.
  virtual void BombasticBlaster() = 0;

 protected:
  ~ExplosiveSlots() = default;
};

}  // namespace deckguard
