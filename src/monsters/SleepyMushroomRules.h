// SPDX-License-Identifier: MIT
// The sleepy mushroom walks asleep. The first hit that leaves it above 0 and at a third of its
// health or less wakes it ("Awake", 0.5 slower); a hit that kills it fires "Death". Arriving
// at its end point it fires "Awake" and begins its attack loop, unless it has already finished
// waking there, when it fires "Attack" only. The end of its waking animation
// (`afterWaking`, through SleepyMushroomWaking) makes it 1.4 faster, and an attacking
// mushroom then counts as awake and begins a second loop.
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class SleepyMushroomRules : public MonsterKindRules {
 public:
  static constexpr float kWakeDivisor = 3.f;  // wakes at full health / 3
  static constexpr float kWakeSlowDown = 0.5f;
  static constexpr float kAwakeSpeedUp = 1.4f;  // world units per second

  // A hit woke it.
  bool wokenByHit() const { return wokenByHit_; }
  // It finished waking while attacking.
  bool awakeAtTarget() const { return awakeAtTarget_; }

  // The end of the waking animation.
  void afterWaking(MonsterController& monster);

  void afterHit(MonsterController& monster) override;
  void arrive(MonsterController& monster) override;

 private:
  bool wokenByHit_ = false;
  bool awakeAtTarget_ = false;
};

}  // namespace deckguard
