// SPDX-License-Identifier: MIT
// How a battle ends (panels/BattlePanels answers): the ship sank, or the spawner saw the last
// wave cleared. Plugged into the battle context (BattleContext::outcome) by the battle panels
// when they wake; without panels the battle does not end.
#pragma once

namespace deckguard {

class BattleOutcome {
 public:
  // The ship's health reached 0: the revive panel opens.
  virtual void GameOver_Fail() = 0;
  // The last wave was cleared (4 s before): the level is won.
  virtual void GameOver_Victory() = 0;

 protected:
  ~BattleOutcome() = default;
};

}  // namespace deckguard
