// SPDX-License-Identifier: MIT
// The snail: the first hit that leaves it at half its health or less (even one that kills it)
// takes it out of its shell: "ShellOut", 1 faster, and from then on its loops blow the kind's
// `shellOffAttack` and a bullet hit sounds soft. An attacking snail begins a second, fast
// loop beside the one begun with its shell. It is the kind that the dynamite tutorial waits
// for.
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class SnailShellRules : public MonsterKindRules {
 public:
  static constexpr float kShellOutAt = 0.5f;  // share of full health
  static constexpr float kShellOutSpeedUp = 1.f;

  // The snail has left its shell.
  bool outOfShell() const { return outOfShell_; }

  void afterHit(MonsterController& monster) override;
  const MonsterBlow& blow(const MonsterController& monster) const override;
  const platform::AudioClip* hitSound(const MonsterController& monster) const override;
  bool leadsDynamiteTutorial() const override { return true; }

 private:
  bool outOfShell_ = false;
};

}  // namespace deckguard
