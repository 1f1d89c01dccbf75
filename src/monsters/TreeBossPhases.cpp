// SPDX-License-Identifier: MIT
#include "monsters/TreeBossPhases.h"

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "foundation/ProgressKeys.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossRules.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

// Links the tree's animation frames to its controller, rules and bubble component, the first and
// last of which Awake looks up on the same object. The methods do nothing when a partner they need
// is absent. Spitting goes in a circle: MushTreeSpit starts spitLoop, the loop fires the animation
// trigger, and the spit frame comes back through MushTreeSpitAttack, which has the bubble
// component throw. The loop itself throws nothing.
void TreeBossPhases::Awake() {
  battle_ = BattleContext::of(*this);
  tree_ = gameObject().GetComponent<MonsterController>();
  bubbles_ = gameObject().GetComponent<TreeBossBubbles>();
}

void TreeBossPhases::InitiateBubbleAttack(std::int32_t attackPower) {
  if (bubbles_ != nullptr) bubbles_->InitiateBubbleAttack(attackPower);
}

void TreeBossPhases::MushTreeBossAttack() {
  ShipTarget* ship = battle_->shipTarget;
  if (tree_ == nullptr || ship == nullptr) return;
  ship->DamageShip(static_cast<float>(tree_->attackPower));
  ship->ShockVibrate();
}

void TreeBossPhases::MoveMushTree() {
  TreeBossRules* rules = tree_ != nullptr ? tree_->rulesAs<TreeBossRules>() : nullptr;
  if (rules == nullptr) return;
  const auto& points = battle_->field.toAndFroPoints;
  // Index 2 needs at least three points. With fewer, walkOnTo gets null, which keeps the present
  // stop but still sets the tree walking.
  rules->walkOnTo(*tree_, kSecondStop < points.size() ? &points[kSecondStop]->gameObject() : nullptr);
}

void TreeBossPhases::MushTreeSpit() {
  // Unfreezing at the second stop sends the tree through its arrival again: the loop that
  // runs goes on rather than a second one beside it.
  if (isSpitting() || !gameObject().activeInHierarchy()) return;
  spitLoop_ = StartRoutine(spitLoop());
}

platform::Routine TreeBossPhases::spitLoop() {
  // Tested before each trigger, so a tree that dies during the wait does not start another spit.
  // Health is tested as well as isDead, which ends the loop at 0 health whichever of the two
  // changes first.
  while (attacks::shipAlive(*battle_) && tree_ != nullptr && !tree_->isDead() && tree_->health() > 0.f) {
    if (tree_->animator() != nullptr) tree_->animator()->SetTrigger("Attack_Spit");
    co_await platform::WaitForSeconds{kSpitSeconds};
  }
}

bool TreeBossPhases::isSpitting() const { return platform::Engine::current().routines().isRunning(spitLoop_); }

void TreeBossPhases::MushTreeSpitAttack() {
  if (bubbles_ != nullptr) bubbles_->Release_SpitBullet();
}

void TreeBossPhases::MushTreeIdleSoundEffect() {
  TreeBossRules* rules = tree_ != nullptr ? tree_->rulesAs<TreeBossRules>() : nullptr;
  if (rules == nullptr) return;
  // Taken before the source, clip and option tests, so the first idle frame uses up its flag even
  // when no sound could have played.
  const bool first = rules->takeFirstIdle();
  platform::AudioSource* source = tree_->audioSource();
  if (first || source == nullptr || tree_->deathSfx_clip.size() <= kIdleClip) return;
  if (!platform::ProgressStore::GetBool(keys::Sound)) return;
  // The walk clip may be replaced; another sound in progress, such as an earlier idle sound, is
  // left to finish instead of starting over.
  if (source->isPlaying() && source->clip() != tree_->walkSfx_clip) return;
  source->setMute(false);
  source->setClip(tree_->deathSfx_clip[kIdleClip]);
  source->setVolume(kIdleVolume);
  source->Play();
}

}  // namespace deckguard
