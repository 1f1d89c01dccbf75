// SPDX-License-Identifier: MIT
// What the monsters ask of the ship they attack (defences/Ship answers). The ship plugs it
// into the battle context (BattleContext::shipTarget) when it wakes; without a ship nothing is
// hit. Damage is in hit points.
#pragma once

namespace deckguard {

class ShipTarget {
 public:
  // The ship still has hull health.
  virtual bool afloat() const = 0;
  // The ship has its spikes out: a monster that strikes it is hurt back.
  virtual bool spikesOut() const = 0;
  // A hit; the shield, while it holds, takes all of it.
  virtual void DamageShip(float amount) = 0;
  // A burning spit: the fire burns the ship by `amount` every tick while its fuel lasts.
  virtual void ShipIsOnFire(float amount) = 0;
  // The ship shakes (a slam).
  virtual void ShockVibrate() = 0;

 protected:
  ~ShipTarget() = default;
};

}  // namespace deckguard
