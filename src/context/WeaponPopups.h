// SPDX-License-Identifier: MIT
// The HUD's pop effect on a button that received a gift and on the coin bar at every coin
// (presentation/PopupAnimation).
// Plugged into the battle context (BattleContext::weaponPopups) when it wakes; until then a gift
// shows no pop.
#pragma once

namespace platform {
class GameObject;
}

namespace deckguard {

class WeaponPopups {
 public:
  virtual void popUp(platform::GameObject& button) = 0;

 protected:
  ~WeaponPopups() = default;
};

}  // namespace deckguard
