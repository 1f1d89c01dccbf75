// SPDX-License-Identifier: MIT
// The receiver of the animation events of a monster's animated object (the monster's first
// child, whose state machine the monster drives). Each event is relayed to the
// MonsterController of the parent object:
//   DeathEvent            DestroyMonster: ends every death animation and the hedgehog's blast
//   DisableMovingRipple   hides the moving ripples
//   To_Fro_AttackDone     BackFromAttack: a to-and-fro monster walks on to its next point
//   SpiderDoctorAttack    the spider doctor's healing pass (SpiderDoctorRules::GetMonsterPatient)
//   SpiderDoctorSound     the sound manager's pills sound
//   SpiderTakeOffSound    the sound manager's take-off sound
//   MushroomAwake         the sleepy mushroom's MushroomAfterWaking (SleepyMushroomWaking)
//   MushTreeWalk, MushTreeAttack, MushTreeIdle, MushTreeSpit
//                         the boss tree's MoveMushTree, MushTreeBossAttack,
//                         MushTreeIdleSoundEffect, MushTreeSpitAttack (TreeBossPhases)
//   SpiderWeberTakeOff    the web spider's SpiderWeberAttack (WebSpiderLanding, on this object)
// A kind without the component ignores its event.
// The same class sits on the other animated objects of the game (spit projectiles, bubble
// coins, the player's figure); their parts bind their own events on the same receiver.
//
// Hooks: Awake binds the events on the object's AnimationEventReceiver. Stateless otherwise.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class MonsterController;

class MonsterAnimEvents : public platform::Component {
 public:
  void Awake() override;

 private:
  MonsterController* monster() const;
};

}  // namespace deckguard
