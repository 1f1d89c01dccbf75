// SPDX-License-Identifier: MIT
#include "monsters/TreeBossRules.h"

#include "monsters/MonsterController.h"
#include "monsters/TreeBossPhases.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

bool TreeBossRules::move(MonsterController& m) {
  platform::GameObject* stop = m.endPoint_Mushtree;
  if (stop == nullptr) return true;
  m.isMonsterMoving = true;
  m.stepToward(stop->transform().position().x);
  if (m.transform().position().x - stop->transform().position().x > MonsterController::kStopTolerance) return true;
  m.isMonsterMoving = false;
  if (phase_ == 0) {
    if (!sentToSecondStop_ && !m.attacking && !slamBegun_) {
      m.trigger("Idle");
      m.attacking = true;
      slamBegun_ = true;
      m.MonsterAttackMode(static_cast<float>(m.attackPower));
    }
  } else if (sentToSecondStop_ && m.attacking) {
    m.trigger("Idle2");
    if (auto* phases = m.gameObject().GetComponent<TreeBossPhases>()) phases->MushTreeSpit();
    m.attacking = false;
  }
  return true;
}

void TreeBossRules::afterHit(MonsterController& m) {
  const float h = m.healthPower;
  const float full = m.monsterTotalHealth;
  bool changed = false;
  if (phase_ == 0 && h > 0.f && h <= full / kFirstPhaseDivisor) {
    phase_ = 1;
    m.trigger("Death_First");
    m.attacking = true;
    playPhaseSound(m);
    changed = true;
  }
  if (phase_ == 1 && h > 0.f && h <= full / kSecondPhaseDivisor) {
    phase_ = 2;
    m.trigger("Death_Second");
    if (auto* phases = m.gameObject().GetComponent<TreeBossPhases>()) {
      phases->InitiateBubbleAttack(m.attackPower / kBubblePowerDivisor);
    }
    playPhaseSound(m);
    m.attacking = true;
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
  if (m.monsterAudioSource != nullptr) m.monsterAudioSource->Stop();
}

void TreeBossRules::attackLoopEnded(MonsterController&) { slamLoopEnded_ = true; }

void TreeBossRules::thawedWithoutAttack(MonsterController& m) {
  m.attacking = true;
  if (slamLoopEnded_) {
    m.MonsterAttackMode(static_cast<float>(m.attackPower));
    slamLoopEnded_ = false;
  }
}

bool TreeBossRules::walkSoundGivesWay(const MonsterController& m, const platform::AudioClip* playing) const {
  return m.deathSfx_clip.size() > kIdleClip && playing == m.deathSfx_clip[kIdleClip];
}

void TreeBossRules::walkOnTo(MonsterController& m, platform::GameObject* stop) {
  if (stop != nullptr) m.endPoint_Mushtree = stop;
  m.isMoveAllow = true;
  m.isMonsterMoving = true;
  sentToSecondStop_ = true;
}

bool TreeBossRules::takeFirstIdle() {
  const bool first = firstIdle_;
  firstIdle_ = false;
  return first;
}

}  // namespace deckguard
