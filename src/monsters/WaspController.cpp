// SPDX-License-Identifier: MIT
#include "monsters/WaspController.h"

#include "context/BattleContext.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "monsters/SpitProjectile.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace deckguard {

// Spits on a timer and keeps the damage readable for later hits. Start sets the timer, each tick
// has Spitting fire a trigger, and the animation's event calls SpitEvent, which makes the
// projectile. The spitters of a battle share newestSpitter, which each Awake overwrites: after one
// of power 5 and then one of power 8, the lookup gives 8 for both.
std::int32_t WaspController::newestAttackPower(const BattleContext& battle) {
  return battle.newestSpitter ? battle.newestSpitter->attackPower : battle.lastSpitterPower;
}

void WaspController::Awake() {
  battle_ = BattleContext::of(*this);
  battle_->newestSpitter = this;
  animator = gameObject().GetComponent<platform::Animator>();
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("Spitting", [this] { Spitting(); });
  events.bind("SpitEvent", [this] { SpitEvent(); });
}

void WaspController::Start() {
  const float first = platform::Random::Range(timing.firstMin, timing.firstMax);
  const float repeat = platform::Random::Range(timing.repeatMin, timing.repeatMax);
  // Draws of 4 and 5 give calls at 4, 9 and 14 seconds, as the interval is not drawn again.
  InvokeRepeating(&WaspController::Spitting, first, repeat);
}

void WaspController::OnDestroy() {
  // Only the newest spitter stores its power; an older one destroyed later must not replace the
  // value.
  if (battle_ && battle_->newestSpitter == this) battle_->lastSpitterPower = attackPower;
}

void WaspController::Spitting() {
  if (animator != nullptr) animator->SetTrigger("Attack");
}

void WaspController::SpitEvent() {
  attacks::playEffect(spitSfx_clip, spitSfx_volume);
  randomSpitPoint = attacks::randomSpitPoint(*battle_);
  if (!randomSpitPoint || spitBullet.empty()) return;
  const platform::Vec3 from = tail != nullptr ? tail->position() : transform().position();
  platform::GameObject& spit = platform::Instantiate(spitBullet, from);
  lastSpit = spit;
  if (auto* projectile = spit.GetComponent<SpitProjectile>()) {
    projectile->InitializingValues(spitSpeed, *randomSpitPoint, 0);
  }
}

}  // namespace deckguard
