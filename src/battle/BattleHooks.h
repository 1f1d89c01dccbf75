// SPDX-License-Identifier: MIT
// The calls the wave spawner makes into the parts of the battle built around it: the
// gifts, the tutorials, the boost, the ship's defences and the player. Each part sets its
// entries on the spawner's `hooks` when it is created on the battle screen; an entry that
// is not set does nothing (a query answers as if that part were absent).
#pragma once

#include <functional>

namespace platform {
class GameObject;
}

namespace deckguard {

struct BattleHooks {
  // Gifts: start the gift-box sequence; whether any gift is still on the field.
  std::function<void(bool isTutorial, bool lastWave)> GenerateGiftBox;
  std::function<bool()> anyGiftInFlight;
  // Tutorials: whether the battle has been released (gameStarted); the boost tutorial.
  std::function<bool()> gameStarted;
  std::function<void()> BoostTutorial;
  // Boost: whether it runs and how many the player has.
  std::function<bool()> isBoostRunning;
  std::function<int()> boostCount;
  // Ship and defences: the bomb shooter's bombs, the defences, the web shooter's list.
  std::function<void()> DestroyAllBombs;
  std::function<void()> DefencesOff;
  std::function<void(platform::GameObject& flyingMonster)> addFlyingMonster;
  // Player: the victory celebration.
  std::function<void()> VictoryCelebration;
};

}  // namespace deckguard
