// SPDX-License-Identifier: MIT
// The tutorial crocodile of the first level: it walks to its end point, stops there with
// "Idle" and shows the tutorial hint of its number (given by the spawner), never attacks, is
// not stopped by the tutorials' freezes, and hides its hint when it dies.
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class TutorialCrocodileRules : public MonsterKindRules {
 public:
  static constexpr int kFirstHint = 1;   // tutorial_Croco_01
  static constexpr int kSecondHint = 2;  // tutorial_Croco_02

  bool move(MonsterController& monster) override;
  void died(MonsterController& monster) override;
  bool ignoresTutorialFreezes() const override { return true; }
};

}  // namespace deckguard
