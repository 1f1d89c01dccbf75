// SPDX-License-Identifier: MIT
// The web shooter's list of flying monsters (defences/WebShooter answers): a flying monster
// leaves it when it is removed. Plugged into the battle context (BattleContext::flyingTargets)
// by the web shooter when it wakes.
#pragma once

namespace platform {
class GameObject;
}

namespace deckguard {

class FlyingTargets {
 public:
  virtual void removeFlyingMonster(const platform::GameObject& monster) = 0;

 protected:
  ~FlyingTargets() = default;
};

}  // namespace deckguard
