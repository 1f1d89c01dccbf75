// SPDX-License-Identifier: MIT
#include "gifts/CoinBubble.h"

#include "battle/BattleState.h"
#include "gifts/Gifts.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace deckguard {

// Flies a bubble's coin to the coin counter and pays its reward on arrival. Two animation events
// on the parent object drive it: one starts the flight, the other removes a bubble. The flag
// readyToFly links the events to Update, which moves the coin while it is set and clears it at the
// target.
void CoinBubble::Awake() {
  platform::GameObject* root = bubble();
  if (root == nullptr) return;
  auto& events = platform::AnimationEventReceiver::of(*root);
  events.bind("ReadyToFly", [this] { AnimateToFly(); });
  events.bind("DestroyBubbleCoin", [this] {
    if (gifts == nullptr) return;
    // The manager removes the bubble it made last; an older one that rose out of view goes
    // on its own, so that no bubble holds the battle's end open.
    if (gifts->lastBubble.get() == bubble()) {
      gifts->DestroyBubbleCoin();
    } else if (platform::GameObject* b = bubble()) {
      gifts->removeGift(*b);
      platform::Destroy(*b);
    }
  });
}

platform::GameObject* CoinBubble::bubble() const { return gameObject().parent(); }

void CoinBubble::AnimateToFly() {
  // A repeated event during the flight would otherwise make a second flying coin.
  if (readyToFly) return;
  platform::Instantiate(coinToFly, transform().position(), {}, &gameObject());
  readyToFly = true;
  coinTarget = gifts != nullptr ? gifts->coinBar : nullptr;
}

void CoinBubble::Update() {
  if (!readyToFly) return;
  platform::Transform& t = transform();
  // The counter's place is asked for on each frame, so the coin follows it; without a counter it
  // heads for the world origin.
  const platform::Vec2 target = coinTarget != nullptr ? Gifts::worldOf(*coinTarget) : platform::Vec2{};
  const platform::Vec3 at = t.position();
  const platform::Vec2 next =
      platform::Vec2::moveTowards(at.xy(), target, Gifts::kCoinFlightSpeed * platform::Time::deltaTime);
  t.setPosition({next.x, next.y, at.z});
  if ((target - next).length() >= kReachedWithin) return;

  // Cleared before the payout, so no later Update can pay the same coin twice.
  readyToFly = false;
  platform::GameObject* root = bubble();
  if (gifts != nullptr) {
    if (BattleState* sounds = gifts->sounds()) sounds->CoinReachedSound(Gifts::kCoinArrivalVolume);
    gifts->payCoins(gifts->bubbleCoinReward);
    if (root != nullptr) gifts->removeGift(*root);
  }
  // Destroying the parent takes this coin along as its child; a coin without a parent destroys
  // itself.
  platform::Destroy(root != nullptr ? *root : gameObject());
}

}  // namespace deckguard
