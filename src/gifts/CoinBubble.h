// SPDX-License-Identifier: MIT
// The coin inside a coin bubble. The bubble rises from the sea along its animation; a tap
// sets its "Collect" trigger, the pop animation fires `ReadyToFly`, and this coin then leaves
// the popped bubble and flies to the coin counter, where it pays `bubbleCoinReward`. A bubble
// nobody taps ends its rise with `DestroyBubbleCoin` and goes.
//
// Hooks: Awake binds the two animation events on the bubble's receiver (the parent of this
// object, where the bubble's Animator plays); Update flies the coin.
//
// Ownership: this object is a child of the bubble; `coinToFly` is the template of the
// flying coin made under it; `gifts` is the battle's gift manager, set when it makes the
// bubble. Speeds are world units per second of game time.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class Gifts;

class CoinBubble : public platform::Component {
 public:
  bool readyToFly = false;
  platform::GameObject* coinTarget = nullptr;
  std::string coinToFly = "FlyingCoin";
  Gifts* gifts = nullptr;

  static constexpr float kReachedWithin = 0.1f;

  void Awake() override;
  void Update() override;

  // The pop animation's `ReadyToFly`: the coin leaves the bubble.
  void AnimateToFly();

 private:
  platform::GameObject* bubble() const;
};

}  // namespace deckguard
