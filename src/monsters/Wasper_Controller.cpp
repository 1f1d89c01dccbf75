// SPDX-License-Identifier: MIT
#include "monsters/Wasper_Controller.h"

#include "monsters/AttackCalls.h"
#include "monsters/Monster_Controller.h"
#include "monsters/Spit_Splitting.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace deckguard {

// Spits on a timer, with the damage looked up through the latest spitter to wake. Awake puts the
// component in the shared instance and binds the animation events, Start sets the timer, Spitting
// fires the trigger and SpitEvent makes the projectile. Once the latest spitter is gone,
// newestAttackPower falls back on the power OnDestroy stored.
std::int32_t Wasper_Controller::newestAttackPower() { return instance ? instance->attackPower : lastAttackPower_; }

void Wasper_Controller::Awake() {
  instance = this;
  wasperAnim = gameObject().GetComponent<platform::Animator>();
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("Spitting", [this] { Spitting(); });
  events.bind("SpitEvent", [this] { SpitEvent(); });
}

void Wasper_Controller::Start() {
  const auto* monster = gameObject().GetComponentInParent<Monster_Controller>();
  // Without a Monster_Controller on the object or above it, the wasp's timing applies.
  const bool dragon = monster != nullptr && monster->monsterType == Monster_Controller::MonsterTypes::Dragon;
  const Timing& timing = dragon ? kDragonTiming : kWaspTiming;
  const float first = platform::Random::Range(timing.firstMin, timing.firstMax);
  const float repeat = platform::Random::Range(timing.repeatMin, timing.repeatMax);
  InvokeRepeating(&Wasper_Controller::Spitting, first, repeat);
}

void Wasper_Controller::OnDestroy() {
  // The comparison keeps an older spitter's end from overwriting the stored power of the newest.
  if (instance == this) lastAttackPower_ = attackPower;
}

void Wasper_Controller::Spitting() {
  if (wasperAnim != nullptr) wasperAnim->SetTrigger("Attack");
}

void Wasper_Controller::SpitEvent() {
  attacks::playEffect(spitSfx_clip, spitSfx_volume);
  randomSpitPoint = attacks::randomSpitPoint();
  // The sound comes before this test, so a spit frame is heard even without a target or template.
  if (!randomSpitPoint || spitBullet.empty()) return;
  const platform::Vec3 from = tail != nullptr ? tail->position() : transform().position();
  platform::GameObject& spit = platform::Instantiate(spitBullet, from);
  _spit = spit;
  if (auto* projectile = spit.GetComponent<Spit_Splitting>()) {
    // The spit is given 0 as its power; the spitter's own stays in attackPower, where
    // newestAttackPower reads it.
    projectile->InitializingValues(speedOfSpit, *randomSpitPoint, 0);
  }
}

}  // namespace deckguard
