// SPDX-License-Identifier: MIT
// A coin dropped by a dying monster. It lies where the monster died for 5 s, or until it is
// tapped, and then flies to the coin counter, where it pays `coinRewardedAmount`.
//
// Hooks: OnEnable, the first time, starts the 5-second wait (game clock); Update flies the
// coin once it is on its way.
//
// Ownership: `gifts` is the battle's gift manager, set when it drops the coin; the target is
// the HUD's coin counter. Speeds are world units per second of game time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class Gifts;

class CoinGifts : public platform::Component {
 public:
  bool readyToFly = false;
  platform::GameObject* coinTarget = nullptr;
  Gifts* gifts = nullptr;

  static constexpr float kLieSeconds = 5.f;

  void OnEnable() override;
  void Update() override;

  // The coin flies to `_target` (the coin counter).
  void AnimateCoinToFlyAway(platform::GameObject* _target);

 private:
  platform::Routine lieThenFly();
  bool waitStarted_ = false;
};

}  // namespace deckguard
