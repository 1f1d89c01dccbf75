// SPDX-License-Identifier: MIT
#include "monsters/SnailShellRules.h"

#include "monsters/MonsterController.h"
#include "monsters/MonsterKinds.h"

namespace deckguard {

void SnailShellRules::afterHit(MonsterController& m) {
  // No lower bound: a hit from full health straight to 0 still takes the shell off.
  if (outOfShell_ || m.health() > m.fullHealth() * kShellOutAt) return;
  speed(m) += kShellOutSpeedUp;
  m.trigger("ShellOut");
  outOfShell_ = true;
  // The loop begun with the shell is not stopped: both run.
  if (m.isAttacking()) m.MonsterAttackMode(static_cast<float>(m.attackPower));
}

const MonsterBlow& SnailShellRules::blow(const MonsterController& m) const {
  const MonsterKind& kind = m.kind();
  return outOfShell_ && kind.shellOffAttack ? *kind.shellOffAttack : kind.attack;
}

const platform::AudioClip* SnailShellRules::hitSound(const MonsterController& m) const {
  return outOfShell_ && m.shellOffHitSfx_clip != nullptr ? m.shellOffHitSfx_clip : m.hitSfx_clip;
}

}  // namespace deckguard
