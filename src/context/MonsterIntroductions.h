// SPDX-License-Identifier: MIT
// What the battle asks of the monster introductions (monsters/MonsterIntro): the
// new-monster panel and the player's dialogues. Plugged into the battle context
// (BattleContext::introductions) when they wake; until then no panel is ever up and a call
// does nothing.
#pragma once

namespace deckguard {

class MonsterIntroductions {
 public:
  // A new-monster panel or dialogue is up (the monsters freeze, the defences wait).
  virtual bool isNewMonsterPanelActive() const = 0;
  // A kind met for the first time: its panel, with the player's dialogue when asked.
  virtual void ShowNewMonsterAppearPanel(int monsterId, bool showPlayerDialogue) = 0;
  // A monster was killed.
  virtual void CheckTotalNoOfDeadMonsters() = 0;
  // The boss-losing dialogue has been shown in this boss level.
  virtual bool shownOnceInBossLevels() const = 0;
  // Marks it shown and shows the boss-losing dialogue for kind `id`.
  virtual void BossIsGettingLose(int id) = 0;
  // The ship is getting weak in a boss level.
  virtual void PlayerIsGettingLose() = 0;
  // The objectives have closed: the introduction due after them.
  virtual void ShowAfterObjective() = 0;

 protected:
  ~MonsterIntroductions() = default;
};

}  // namespace deckguard
