// SPDX-License-Identifier: MIT
// The sleepy mushroom's waking, the receiver of its animation's end of waking
// (`MushroomAfterWaking`, relayed by MonsterAnimEvents): the mushroom's rules
// (SleepyMushroomRules::afterWaking) make it 1.4 faster, and an attacking mushroom then counts
// as awake and begins a new attack loop beside the one begun on its arrival.
//
// Hooks: Awake (on the mushroom's root, beside its MonsterController) finds the monster.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class MonsterController;

class SleepyMushroomWaking : public platform::Component {
 public:
  void MushroomAfterWaking();

  void Awake() override;

 private:
  MonsterController* mushroom_ = nullptr;
};

}  // namespace deckguard
