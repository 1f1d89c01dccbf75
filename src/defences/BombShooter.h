// SPDX-License-Identifier: MIT
// The ship's bomb shooter (defence 1): when owned, it drops a bomb on a ground monster 6 s
// after the battle starts and then every 4 s, as long as monsters live. The bomb template
// follows the defence's upgrade level; a bomb that finds no ground monster in reach falls on
// one of the fallback points.
//
// Hooks: Start (first active) reads the upgrade level and the ownership and shows the
// cannon when owned; Update counts game time and drops the bombs.
//
// Ownership: the points, the parent of the live bombs and the cannon are objects of the
// ship's tree; the bombs are children of `bombParent`, so they go with the battle screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace deckguard {

class BattleContext;

class BombShooter : public platform::Component {
 public:
  float maxDis = 15.f;                            // world units: monsters farther than this are out of reach
  float minDis = 0.f;                             // world units: a target must lie farther than this horizontally
  std::vector<platform::Transform*> bombTargets;  // fallback target points
  platform::Transform* bombSpawnPos = nullptr;    // where a bomb starts its flight
  std::vector<std::string> bombs;                 // bomb templates, one per upgrade level
  float timer = 0.f;
  float timerTH = 6.f;  // seconds to the next bomb; the first one comes later than the rest
  int bombNo = 0;       // index into `bombs`
  bool bombUnlocked = false;
  platform::GameObject* bombParent = nullptr;  // the container of live bombs

  // Layout: the cannon's picture, shown while the bomb shooter is owned.
  platform::GameObject* shooterBody = nullptr;

  // Rules of the game.
  static constexpr float kRepeatSeconds = 4.f;
  static constexpr float kTargetRaise = 1.f;  // a bomb aims this far above its monster

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Destroys every live bomb (the victory sequence).
  void DestroyAllBombs();

  // Drops one bomb now, when a monster lives and the level is not over.
  void DropBomb();

  // Where a bomb that starts at `from` falls: above the chosen ground monster, or nothing
  // when no monster in the live list qualifies (the caller draws a fallback point).
  std::optional<platform::Vec2> chooseDestination(platform::Vec2 from) const;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
