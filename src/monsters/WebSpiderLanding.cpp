// SPDX-License-Identifier: MIT
#include "monsters/WebSpiderLanding.h"

#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace deckguard {

// Delays a landing after the take-off: SpiderWeberAttack tests the spider and starts landing,
// which waits, tests for death again, then fires the trigger and the sound.
void WebSpiderLanding::Awake() { spider_ = gameObject().GetComponentInParent<MonsterController>(); }

void WebSpiderLanding::SpiderWeberAttack() {
  // The null test also covers landing, which uses spider_ without one.
  if (spider_ == nullptr || spider_->isDead() || !gameObject().activeInHierarchy()) return;
  StartRoutine(landing());
}

platform::Routine WebSpiderLanding::landing() {
  // The upper bound is excluded, so the + 1 lets 3 be drawn.
  co_await platform::WaitForSeconds{static_cast<float>(platform::Random::Range(kShortestFlight, kLongestFlight + 1))};
  // A spider killed in the air keeps its death animation.
  if (spider_->isDead()) co_return;
  if (spider_->animator() != nullptr) spider_->animator()->SetTrigger("Landing");
  attacks::playEffect(spider_->walkSfx_clip, spider_->walkSfx_volume);
}

}  // namespace deckguard
