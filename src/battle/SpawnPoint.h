// SPDX-License-Identifier: MIT
// A start point of the battlefield: the sorting layer and the end point of the monsters that
// start here, and whether it is free. A taken point frees itself 2 s of game time after it
// was taken, so monsters of one lane never start on top of each other.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace deckguard {

class SpawnPoint : public platform::Component {
 public:
  static constexpr float kReleaseSeconds = 2.f;

  std::string sortingLayerName = "MonsterLayer1";            // "MonsterLayer1" .. "MonsterLayer6"
  platform::Transform* endPointForThisStartPoint = nullptr;  // a point of the same screen
  bool isPointFree = true;

  // The spawner takes the point when it places a monster on it; the point is free again
  // 2 s later.
  void take();

  // A point marked taken by a direct write starts its release here.
  void Update() override;
  // Deactivation cancels the release timer; the next Update starts a new one.
  void OnDisable() override { release_ = {}; }

 private:
  platform::Routine release();
  platform::RoutineId release_;
};

}  // namespace deckguard
