// SPDX-License-Identifier: MIT
// The boss tree's rules beside its phases' component (TreeBossPhases, which answers its
// animation frames):
//   walk      to its stop point; arriving in phase 0 it fires "Idle" and begins its slam loop
//             (the kind's attack, "Attack" every 18 s, that never hurts the ship itself: the
//             slam frame does); arriving at its second stop it fires "Idle2", begins the spit
//             loop and stops attacking;
//   phases    a hit that leaves it above 0 and at 1/1.6 of its health or less begins phase 1
//             ("Death_First", the phase sound, attacking); in the same hit, at 1/3 or less,
//             phase 2 ("Death_Second", the bubble attack with a third of its attack power);
//             a killing hit without a phase change fires "Death";
//   slam loop blows only in phase 0, stops the tree's own sound at each blow, and marks its
//             end, so that a thaw begins it again;
//   sounds    its walk interrupts its idle sound (death clip 1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "monsters/MonsterKindRules.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class TreeBossRules : public MonsterKindRules {
 public:
  static constexpr float kFirstPhaseDivisor = 1.6f;
  static constexpr float kSecondPhaseDivisor = 3.f;
  static constexpr std::int32_t kBubblePowerDivisor = 3;
  static constexpr float kPhaseSoundVolume = 1.f;
  static constexpr std::size_t kIdleClip = 1;  // of the death clips

  // 0, 1 after "Death_First", 2 after "Death_Second".
  int phase() const { return phase_; }
  // It has been sent on to its second stop.
  bool sentToSecondStop() const { return sentToSecondStop_; }
  // It began its slam loop on arrival.
  bool slamBegun() const { return slamBegun_; }
  // Its next idle frame is its first (which plays no sound).
  bool firstIdlePending() const { return firstIdle_; }
  // Its slam loop has ended.
  bool slamLoopEnded() const { return slamLoopEnded_; }

  // The end of "Death_First": it walks on to `stop`.
  void walkOnTo(MonsterController& monster, platform::GameObject* stop);
  // True for the first idle frame (which plays no sound), false from then on.
  bool takeFirstIdle();

  bool move(MonsterController& monster) override;
  void afterHit(MonsterController& monster) override;
  bool mayBlow(const MonsterController& monster) const override;
  void land(MonsterController& monster, float damage) override;
  void attackLoopEnded(MonsterController& monster) override;
  void thawedWithoutAttack(MonsterController& monster) override;
  bool walkSoundGivesWay(const MonsterController& monster, const platform::AudioClip* playing) const override;

 private:
  void playPhaseSound(MonsterController& monster);

  int phase_ = 0;
  bool sentToSecondStop_ = false;
  bool slamBegun_ = false;
  bool slamLoopEnded_ = false;
  bool firstIdle_ = true;
};

}  // namespace deckguard
