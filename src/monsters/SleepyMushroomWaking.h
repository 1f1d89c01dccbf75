// SPDX-License-Identifier: MIT
// The sleepy mushroom's waking. The end of its waking animation (`MushroomAfterWaking`,
// relayed from the animation by MonsterAnimEvents) makes it 1.4 faster; a
// mushroom that is already attacking then counts as awake and begins a new attack loop with
// its attack power, beside the loop begun on its arrival.
//
// Hooks: Awake (on the mushroom's root, beside its MonsterController) finds the monster.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class MonsterController;

class SleepyMushroomWaking : public platform::Component {
 public:
  static constexpr float kAwakeSpeedUp = 1.4f;  // world units per second

  void MushroomAfterWaking();

  void Awake() override;

 private:
  MonsterController* mushroom_ = nullptr;
};

}  // namespace deckguard
