// SPDX-License-Identifier: MIT
// A skull floating on the water where it was thrown: every monster that touches it is hurt
// and walks back for a while (MonsterController::SkullAttack, "Explosive8Damage"). It sinks
// 3.8 s after it appeared. Its sprites are drawn in the lane it landed on and its ripple in
// the lane one nearer, so the front water of the next lane does not cover it.
//
// Hooks: on the skull's body (under its root). Start (first activation) sets the whole skull to go
// 3.8 s later (game time); OnTriggerEnter2D (fixed step) hurts a monster's collider tagged
// "Monster".
//
// Ownership: the sprites are parts of the skull's own tree, set by its template.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class SpriteRenderer;
}

namespace deckguard {

class Skull : public platform::Component {
 public:
  std::vector<platform::SpriteRenderer*> skullSprites;  // template
  platform::SpriteRenderer* rippleSprite = nullptr;     // template

  static constexpr float kLifeSeconds = 3.8f;

  // The layer one lane nearer than `layer` ("MonsterLayer3" -> "MonsterLayer4"); a name that
  // is not a lane's stays as it is.
  static std::string nearerLane(std::string_view layer);
  // Draws the skull in `layer` ("MonsterLayer1" .. "MonsterLayer5") and its ripple one nearer.
  void SkullLayering(std::string_view layer);

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace deckguard
