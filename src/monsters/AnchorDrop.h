// SPDX-License-Identifier: MIT
// An anchor dropped on the field: monsters that touch it stop and beat it until it breaks.
// It starts with 50 health; each hit that takes it to the next of three stages (at 1/1.33, a
// half and a quarter of its health) sinks it by 0.5 world units, one stage per hit; at 0 it
// is destroyed.
//
// Hooks: Awake (its first activation) sets the health, so that a monster touching it in the
// same frame already finds it whole; OnTriggerEnter2D, in the fixed step, stops a monster
// whose collider is tagged "Monster" and starts its anchor attack.
//
// Ownership: none; monsters hold the anchor by weak handle.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class AnchorDrop : public platform::Component {
 public:
  float health = 0.f;
  float totalHealth = 0.f;
  bool destroyStageA = false;  // reached at totalHealth / 1.33
  bool destroyStageB = false;  // at a half
  bool destroyStageC = false;  // at a quarter

  static constexpr float kFullHealth = 50.f;
  static constexpr float kStageADivisor = 1.33f;
  static constexpr float kStageBShare = 0.5f;
  static constexpr float kStageCShare = 0.25f;
  static constexpr float kSinkPerStage = 0.5f;  // world units

  // A hit of `power` from an attacking monster (a third of its attack power).
  void DamageAnchor(float power);

  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace deckguard
