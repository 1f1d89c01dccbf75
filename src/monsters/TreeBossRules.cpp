// SPDX-License-Identifier: MIT
#include "monsters/TreeBossRules.h"

#include "monsters/MonsterController.h"
#include "monsters/TreeBossPhases.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

// Steers the tree through its stops and phases. afterHit moves phase_ upward from 0 to 2, and move
// reads it on arrival to choose between slamming and spitting. The way to the second stop is a
// chain: afterHit fires "Death_First", walkOnTo later sets the new stop and sentToSecondStop_, and
// move then sees the second arrival. The flags make the arrival steps happen once, although move
// may be called again while the tree stands at its stop.
bool TreeBossRules::move(MonsterController& m) {
  platform::GameObject* stop = m.bossStop();
  if (stop == nullptr) return true;
  walking(m) = true;
  m.stepToward(stop->transform().position().x);
  // The difference is signed, so a tree whose x is below the stop's also counts as arrived.
  if (m.transform().position().x - stop->transform().position().x > MonsterController::kStopTolerance) return true;
  walking(m) = false;
  if (phase_ == 0) {
    if (!sentToSecondStop_ && !m.isAttacking() && !slamBegun_) {
      m.trigger("Idle");
      attacking(m) = true;
      slamBegun_ = true;
      m.MonsterAttackMode(static_cast<float>(m.attackPower));
    }
  } else if (sentToSecondStop_ && m.isAttacking()) {
    // The attacking flag set by the phase change lets this branch run, and clearing it below keeps
    // later calls out. A thaw sets it again and so repeats the arrival.
    m.trigger("Idle2");
    if (auto* phases = m.gameObject().GetComponent<TreeBossPhases>()) phases->MushTreeSpit();
    attacking(m) = false;
  }
  return true;
}

void TreeBossRules::afterHit(MonsterController& m) {
  const float h = m.health();
  const float full = m.fullHealth();
  bool changed = false;
  // With a full health of 160 the limits are 100 and about 53.3. A hit that leaves 90 begins phase
  // 1 alone; one that leaves 50 passes this test and the next.
  if (phase_ == 0 && h > 0.f && h <= full / kFirstPhaseDivisor) {
    phase_ = 1;
    m.trigger("Death_First");
    attacking(m) = true;
    playPhaseSound(m);
    changed = true;
  }
  // A separate test, not an else, so it sees the phase_ just set above and one heavy hit can fire
  // both triggers.
  if (phase_ == 1 && h > 0.f && h <= full / kSecondPhaseDivisor) {
    phase_ = 2;
    m.trigger("Death_Second");
    if (auto* phases = m.gameObject().GetComponent<TreeBossPhases>()) {
      // Whole-number division: an attack power of 20 gives bubbles of 6.
      phases->InitiateBubbleAttack(m.attackPower / kBubblePowerDivisor);
    }
    playPhaseSound(m);
    attacking(m) = true;
    changed = true;
  }
  if (!changed && h <= 0.f) m.trigger("Death");
}

void TreeBossRules::playPhaseSound(MonsterController& m) {
  if (!m.deathSfx_clip.empty()) m.playEffect(m.deathSfx_clip.front(), kPhaseSoundVolume);
}

bool TreeBossRules::mayBlow(const MonsterController&) const { return phase_ == 0; }

void TreeBossRules::land(MonsterController& m, float) {
  // The slam's damage comes from its animation frame.
  if (m.audioSource() != nullptr) m.audioSource()->Stop();
}

void TreeBossRules::attackLoopEnded(MonsterController&) { slamLoopEnded_ = true; }

void TreeBossRules::thawedWithoutAttack(MonsterController& m) {
  attacking(m) = true;
  // Starts a new slam loop only when the last one has reported its end, so a thaw does not put a
  // second beside one still running. Clearing the flag waits for the new loop's own end.
  if (slamLoopEnded_) {
    m.MonsterAttackMode(static_cast<float>(m.attackPower));
    slamLoopEnded_ = false;
  }
}

bool TreeBossRules::walkSoundGivesWay(const MonsterController& m, const platform::AudioClip* playing) const {
  return m.deathSfx_clip.size() > kIdleClip && playing == m.deathSfx_clip[kIdleClip];
}

void TreeBossRules::walkOnTo(MonsterController& m, platform::GameObject* stop) {
  if (stop != nullptr) bossStop(m) = stop;
  moveAllowed(m) = true;
  walking(m) = true;
  sentToSecondStop_ = true;
}

bool TreeBossRules::takeFirstIdle() {
  const bool first = firstIdle_;
  firstIdle_ = false;
  return first;
}

}  // namespace deckguard
