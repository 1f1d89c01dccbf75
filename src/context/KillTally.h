// SPDX-License-Identifier: MIT
// The multi-kill count of the battle (battle/BattleState answers): every area blast takes a
// new blast number before it hurts, each kill reports its blast number and value, and the end of
// the blast pays a run of two or more kills. Plugged into the battle context
// (BattleContext::kills) by the battle manager when it wakes; without it no kill is a
// multi-kill and blasts carry no number.
#pragma once

#include <cstdint>

namespace deckguard {

class KillTally {
 public:
  // The next blast number.
  virtual std::int32_t nextBlastId() = 0;
  // A monster died of a hit with blast number `bulletID` (0 for a hit without one).
  virtual void MultiKillCalculator(std::int32_t bulletID, std::int32_t monsterValue) = 0;
  // An area blast has hit everything in reach.
  virtual void CheckMultiKill() = 0;

 protected:
  ~KillTally() = default;
};

}  // namespace deckguard
