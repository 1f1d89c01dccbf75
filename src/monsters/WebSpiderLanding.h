// SPDX-License-Identifier: MIT
// The web spider's jump. Its take-off frame (`SpiderWeberAttack`, relayed from the animation event
// "SpiderWeberTakeOff" by MonsterAnimEvents) begins the landing: 2 or 3 s later (a whole number drawn
// each time, game time) the spider fires "Landing" and plays its walk sound at its walk
// volume through the sound manager. A spider that has died neither lands nor sounds. Its
// webs are the throws of its RangedAttack.
//
// Hooks: Awake (on the spider's animated object, the monster's first child, where the take-off
// event arrives) finds the monster. The landing is a timed sequence owned by that object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace deckguard {

class MonsterController;

class WebSpiderLanding : public platform::Component {
 public:
  static constexpr int kShortestFlight = 2;  // seconds
  static constexpr int kLongestFlight = 3;

  void SpiderWeberAttack();

  void Awake() override;

 private:
  platform::Routine landing();

  MonsterController* spider_ = nullptr;
};

}  // namespace deckguard
