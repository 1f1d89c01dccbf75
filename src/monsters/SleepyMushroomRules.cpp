// SPDX-License-Identifier: MIT
#include "monsters/SleepyMushroomRules.h"

#include "monsters/MonsterController.h"

namespace deckguard {

// Keeps waking in two flags: afterHit sets wokenByHit_ so that its slowdown applies once, and
// afterWaking sets awakeAtTarget_, which arrive reads to choose its trigger.
void SleepyMushroomRules::afterHit(MonsterController& m) {
  const float h = m.health();
  // With a full health of 90, a hit leaving 30 wakes it and one leaving 31 does not.
  if (!wokenByHit_ && h > 0.f && h <= m.fullHealth() / kWakeDivisor) {
    speed(m) -= kWakeSlowDown;
    m.trigger("Awake");
    wokenByHit_ = true;
  } else if (h <= 0.f) {
    m.trigger("Death");
  }
}

void SleepyMushroomRules::arrive(MonsterController& m) {
  if (!awakeAtTarget_) {
    m.trigger("Awake");
    m.MonsterAttackMode(static_cast<float>(m.attackPower));
  } else {
    m.trigger("Attack");
  }
}

void SleepyMushroomRules::afterWaking(MonsterController& m) {
  speed(m) += kAwakeSpeedUp;
  if (!m.isAttacking()) return;
  awakeAtTarget_ = true;
  m.MonsterAttackMode(static_cast<float>(m.attackPower));
}

}  // namespace deckguard
