// SPDX-License-Identifier: MIT
#include "gifts/CoinGifts.h"

#include "battle/BattleState.h"
#include "gifts/Gifts.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace deckguard {

// Lets a dropped coin lie for a while, then flies it to the counter and pays it. The timed wait
// and an outside call both start the flight through AnimateCoinToFlyAway, which sets the flag
// Update looks at. The wait starts once, however often the object is enabled again.
void CoinGifts::OnEnable() {
  if (waitStarted_) return;
  waitStarted_ = true;
  StartRoutine(lieThenFly());
}

platform::Routine CoinGifts::lieThenFly() {
  co_await platform::WaitForSeconds(kLieSeconds);
  // A coin already sent off during the wait keeps the target it was given.
  if (!readyToFly) AnimateCoinToFlyAway(gifts != nullptr ? gifts->coinBar : nullptr);
}

void CoinGifts::AnimateCoinToFlyAway(platform::GameObject* _target) {
  coinTarget = _target;
  readyToFly = true;
}

void CoinGifts::Update() {
  if (!readyToFly) return;
  // The coin's own object is the root of the dropped coin: it moves as a whole.
  platform::Transform& t = transform();
  const platform::Vec2 target = coinTarget != nullptr ? Gifts::worldOf(*coinTarget) : platform::Vec2{};
  const platform::Vec3 at = t.position();
  const platform::Vec2 next =
      platform::Vec2::moveTowards(at.xy(), target, Gifts::kCoinFlightSpeed * platform::Time::deltaTime);
  t.setPosition({next.x, next.y, at.z});
  // The exact comparison relies on moveTowards returning the target itself once a step covers the
  // remaining distance.
  if (next.x != target.x || next.y != target.y) return;

  readyToFly = false;
  if (gifts == nullptr) {
    platform::Destroy(gameObject());
    return;
  }
  if (BattleState* sounds = gifts->sounds()) sounds->CoinReachedSound(Gifts::kCoinArrivalVolume);
  gifts->removeGift(gameObject());
  platform::Destroy(gameObject());
  gifts->payCoins(gifts->coinRewardedAmount);
}

}  // namespace deckguard
