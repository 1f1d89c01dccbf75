// SPDX-License-Identifier: MIT
#include "monsters/SpiderWeber_Landing.h"

#include "monsters/AttackCalls.h"
#include "monsters/Monster_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace deckguard {

// Lands the spider after a random flight time: Awake binds the ability slot of the controller
// found on this object or above it, and a call through the slot starts the routine that waits,
// then fires the trigger and the sound.
void SpiderWeber_Landing::Awake() {
  spider_ = gameObject().GetComponentInParent<Monster_Controller>();
  if (spider_ != nullptr) spider_->abilities.SpiderWeberAttack = [this] { SpiderWeberAttack(); };
}

void SpiderWeber_Landing::SpiderWeberAttack() {
  if (spider_ == nullptr || spider_->isDied || !gameObject().activeInHierarchy()) return;
  StartRoutine(landing());
}

platform::Routine SpiderWeber_Landing::landing() {
  // The integer range leaves out its upper end, so the + 1 lets kLongestFlight itself be drawn.
  co_await platform::WaitForSeconds{static_cast<float>(platform::Random::Range(kShortestFlight, kLongestFlight + 1))};
  // A spider killed in the air keeps its death animation.
  if (spider_->isDied) co_return;
  if (spider_->monsterAnim != nullptr) spider_->monsterAnim->SetTrigger("Landing");
  attacks::playEffect(spider_->walkSfx_clip, spider_->walkSfx_volume);
}

}  // namespace deckguard
