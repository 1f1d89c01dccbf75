// SPDX-License-Identifier: MIT
// What the battle asks of the boost (player/Boost). Plugged into the battle context
// (BattleContext::boost) when it wakes; until then no boost runs and the count is the saved one.
#pragma once

namespace deckguard {

class BoostStatus {
 public:
  virtual bool isBoostRunning() const = 0;
  // Boosts the player has.
  virtual int boostCount() const = 0;

 protected:
  ~BoostStatus() = default;
};

}  // namespace deckguard
