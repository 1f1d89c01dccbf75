// SPDX-License-Identifier: MIT
#include "monsters/MushTree_Phases.h"

#include "battle/Monster_Spawner.h"
#include "battle/Ship_Controller.h"
#include "foundation/ProgressKeys.h"
#include "monsters/AttackCalls.h"
#include "monsters/Monster_Controller.h"
#include "monsters/MushTreeBubble_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

// Connects the tree's attacks, movement and idle sound to its controller: Awake fills the
// controller's ability slots with closures, so calls through those slots arrive here. Spitting
// takes two separate steps: a routine fires the animation trigger on a timer, and
// MushTreeSpitAttack releases the bullet through the bubble controller. The closures capture this
// component, so it has to live as long as they can be called. Without a Monster_Controller on the
// same object nothing is bound.
void MushTree_Phases::Awake() {
  tree_ = gameObject().GetComponent<Monster_Controller>();
  bubbles_ = gameObject().GetComponent<MushTreeBubble_Controller>();
  if (tree_ == nullptr) return;
  Monster_Controller::Abilities& a = tree_->abilities;
  a.MushTreeBossAttack = [this] { MushTreeBossAttack(); };
  a.MoveMushTree = [this] { MoveMushTree(); };
  a.MushTreeSpit = [this] { MushTreeSpit(); };
  a.MushTreeSpitAttack = [this] { MushTreeSpitAttack(); };
  a.MushTreeIdleSoundEffect = [this] { MushTreeIdleSoundEffect(); };
  a.InitiateBubbleAttack = [this](std::int32_t power) {
    if (bubbles_ != nullptr) bubbles_->InitiateBubbleAttack(power);
  };
}

void MushTree_Phases::MushTreeBossAttack() {
  if (tree_ == nullptr || Ship_Controller::instance == nullptr) return;
  Ship_Controller::instance->DamageShip(static_cast<float>(tree_->attackPower));
  Ship_Controller::instance->ShockVibrate();
}

void MushTree_Phases::MoveMushTree() {
  if (tree_ == nullptr) return;
  const Monster_Spawner* spawner = Monster_Spawner::instance;
  // The size test guards the index. With too few points the tree keeps its former end point, yet
  // the flags below still set it moving.
  if (spawner != nullptr && kSecondStop < spawner->tnfPoints.size()) {
    tree_->endPoint_Mushtree = &spawner->tnfPoints[kSecondStop]->gameObject();
  }
  tree_->isMoveAllow = true;
  tree_->isMonsterMoving = true;
  tree_->idle2 = true;
}

void MushTree_Phases::MushTreeSpit() {
  // Unfreezing at the second stop sends the tree through its arrival again: the loop that
  // runs goes on rather than a second one beside it.
  if (isSpitting() || !gameObject().activeInHierarchy()) return;
  spitLoop_ = StartRoutine(spitLoop());
}

platform::Routine MushTree_Phases::spitLoop() {
  // Checked again after each wait, so once the ship or the tree dies no further spit is triggered.
  // The first trigger comes before any wait.
  while (attacks::shipAlive() && tree_ != nullptr && !tree_->isDied && tree_->healthPower > 0.f) {
    if (tree_->monsterAnim != nullptr) tree_->monsterAnim->SetTrigger("Attack_Spit");
    co_await platform::WaitForSeconds{kSpitSeconds};
  }
}

bool MushTree_Phases::isSpitting() const { return platform::Engine::current().routines().isRunning(spitLoop_); }

void MushTree_Phases::MushTreeSpitAttack() {
  if (bubbles_ != nullptr) bubbles_->Release_SpitBullet();
}

void MushTree_Phases::MushTreeIdleSoundEffect() {
  if (tree_ == nullptr) return;
  // The flag is cleared ahead of the other checks, so the first call is used up silently even when
  // the sound option is off.
  const bool first = tree_->firstIdle;
  tree_->firstIdle = false;
  platform::AudioSource* source = tree_->monsterAudioSource;
  if (first || source == nullptr || tree_->deathSfx_clip.size() <= kIdleClip) return;
  if (!platform::ProgressStore::GetBool(keys::Sound)) return;
  // The idle sound may cut off the walk clip, but any other clip playing on this source is left to
  // finish.
  if (source->isPlaying() && source->clip() != tree_->walkSfx_clip) return;
  source->setMute(false);
  source->setClip(tree_->deathSfx_clip[kIdleClip]);
  source->setVolume(kIdleVolume);
  source->Play();
}

}  // namespace deckguard
