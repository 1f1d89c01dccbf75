// SPDX-License-Identifier: MIT
#include "monsters/TreeBossBubble.h"

#include "context/BattleContext.h"
#include "monsters/AttackCalls.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathFollower.h"

namespace deckguard {

// Arms the end of a bubble's flight: Awake gives the path follower a delayed destroy and a
// callback, and the follower runs Splash when the path ends. Without a follower nothing is armed.
void TreeBossBubble::Awake() {
  battle_ = BattleContext::of(*this);
  auto* follower = gameObject().GetComponent<platform::PathFollower>();
  if (follower == nullptr) return;
  follower->endAction = platform::PathEnd::Destroy;
  follower->destroyDelay = kRemoveAfterSplash;
  follower->onPathEnd = [this](platform::PathFollower&) { Splash(); };
}

void TreeBossBubble::Splash() {
  if (auto* anim = gameObject().GetComponent<platform::Animator>()) anim->SetTrigger("Splash");
  attacks::playEffect(bubbleSplashSfx, kSplashVolume);
  // The power is read at the splash, since launchBubble sets it only after the bubble exists.
  attacks::damageShip(*battle_, static_cast<float>(attackPower));
}

}  // namespace deckguard
