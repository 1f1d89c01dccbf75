// SPDX-License-Identifier: MIT
// The calls the ship and its defences make into parts of the battle built elsewhere: the
// battle panels (the defeat), the monster introductions (the ship-weak reminder and whether
// a panel is up), the monsters (damage and tar) and the web shot's flight. Each part sets
// its entries when the battle screen is built; an entry that is not set does nothing (a
// query answers as if that part were absent). The ship's parts call them from many objects
// (every bomb, every tar zone), so they are shared rather than per object.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class GameObject;
}

namespace deckguard {

class MonsterController;

struct DefenceHooks {
  // Battle panels: the ship's health reached 0 (opens the revive panel).
  static inline std::function<void()> GameOver_Fail;
  // Monster introductions: the ship is getting weak in a boss level.
  static inline std::function<void()> PlayerIsGettingLose;
  // Monster introductions: a new-monster panel or dialogue is up.
  static inline std::function<bool()> isNewMonsterPanelActive;
  // Monsters: a hit of `damage` with blast number `bulletId` (-1 for none).
  static inline std::function<void(MonsterController&, std::int32_t damage, std::int32_t bulletId)> DamageMonster;
  // Monsters: entering and leaving a tar zone.
  static inline std::function<void(MonsterController&)> TarBarrelTriggerIn;
  static inline std::function<void(MonsterController&)> TarBarrelTriggerOut;
  // Web shot: arm the new projectile with its speed, its target and its damage.
  static inline std::function<void(platform::GameObject& shot, float speed, platform::GameObject& victim,
                                   std::int32_t power)>
      InitializingValues;
  // Explosives: the hook called at each blast that hits every monster in reach.
  static inline std::function<void()> BombasticBlaster;

  static bool newMonsterPanelActive() { return isNewMonsterPanelActive && isNewMonsterPanelActive(); }

  // Every entry back to unset (tests).
  static void reset() {
    GameOver_Fail = nullptr;
    PlayerIsGettingLose = nullptr;
    isNewMonsterPanelActive = nullptr;
    DamageMonster = nullptr;
    TarBarrelTriggerIn = nullptr;
    TarBarrelTriggerOut = nullptr;
    InitializingValues = nullptr;
    BombasticBlaster = nullptr;
  }
};

}  // namespace deckguard
