// SPDX-License-Identifier: MIT
// What the boss tree does beyond walking and its attack loop; the tree's animation events reach
// it through MonsterAnimEvents, and the monster calls MushTreeSpit and InitiateBubbleAttack:
//   MushTreeBossAttack       the slam frame: the ship takes the tree's attack power and shakes;
//   MoveMushTree             the end of "Death_First": the tree walks on to its second stop
//                            (to-and-fro point 2);
//   MushTreeSpit             at the second stop: "Attack_Spit" every 3 s, at once first, while
//                            the ship and the tree live; one spit loop at a time;
//   MushTreeSpitAttack       the spit frame: its TreeBossBubbles throws;
//   InitiateBubbleAttack     the third phase: its TreeBossBubbles's bubble bursts;
//   MushTreeIdleSoundEffect  each idle frame but the very first: the idle sound (death clip 1)
//                            at 0.65 on the tree's own source, when "Sound" is on and the
//                            source plays its walk clip or nothing.
//
// Hooks: Awake (on the tree's root, beside its MonsterController and its TreeBossBubbles) finds
// them and the battle context. The spit loop is a timed sequence on game time, owned by the
// tree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class BattleContext;

class MonsterController;
class TreeBossBubbles;

class TreeBossPhases : public platform::Component {
 public:
  static constexpr std::size_t kSecondStop = 2;  // the spawner's to-and-fro point
  static constexpr float kSpitSeconds = 3.f;
  static constexpr float kIdleVolume = 0.65f;
  static constexpr std::size_t kIdleClip = 1;  // of the death clips

  void MushTreeBossAttack();
  void MoveMushTree();
  void MushTreeSpit();
  void MushTreeSpitAttack();
  void MushTreeIdleSoundEffect();
  void InitiateBubbleAttack(std::int32_t attackPower);

  // The spit loop runs.
  bool isSpitting() const;

  void Awake() override;

 private:
  platform::Routine spitLoop();

  MonsterController* tree_ = nullptr;
  TreeBossBubbles* bubbles_ = nullptr;
  platform::RoutineId spitLoop_;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
