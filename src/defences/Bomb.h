// SPDX-License-Identifier: MIT
// The ship's bomb (explosive kind 11): the bomb shooter creates it, gives it its destination
// and places it at the spawn point; from there it flies an arc to the destination and
// explodes: the blast appears, the camera shakes and every ground monster near the impact
// takes the bomb's damage ("Defence1Damage").
//
// Hooks: Start (first active) takes the start point and the damage and starts the flight;
// Update moves it one arc step per frame of game time while no battle panel is open.
//
// Ownership: the blast is created under the bomb's parent (the bomb shooter's container) and
// outlives the bomb; the clip belongs to the AudioLibrary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class MonsterController;

class Bomb : public platform::Component {
 public:
  float speed = 10.f;     // world units per second along x
  float arcHeight = 1.f;  // world units the arc rises above the straight line at its middle
  const platform::AudioClip* blastSound = nullptr;
  float blastVolume = 1.f;
  platform::Vec2 startPos;
  platform::Vec2 nextPos;
  bool throwing = false;                  // in flight
  platform::Vec2 targetDestination;       // set by the bomb shooter
  platform::GameObject* blast = nullptr;  // the blast created at the impact

  // What the explosive kind gives every bomb: its damage (read when it starts) and the
  // template of its blast.
  std::int32_t powerup_Damage = 0;
  std::string initiatedItem;

  // Rules of the game.
  static constexpr int kDamageDefault = 10;  // "Defence1Damage" when absent
  static constexpr float kBlastRadius = 6.f;
  static constexpr float kArrivedWithin = 0.00001f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // One step of the arc from `current` for a move of at most `step` along x; a target
  // straight above or below the start is reached on a straight line.
  static platform::Vec2 arcStep(platform::Vec2 start, platform::Vec2 target, platform::Vec2 current, float step,
                                float arcHeight);

 private:
  void explode();

  std::vector<platform::Ref<MonsterController>> inReach_;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
