// SPDX-License-Identifier: MIT
#include "player/ArmRotation.h"

#include "context/BattleContext.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

// Registers the arm's aiming component in the battle context for as long as it lives, and turns
// the arm by the angle of the line from its position to the touch.
void ArmRotation::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->arm, this);
}

void ArmRotation::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->arm, this);
}

void ArmRotation::RotateArm(platform::Vec2 touchWorld) {
  platform::Transform& arm = transform();
  const platform::Vec2 direction = (touchWorld - arm.position().xy()).normalized();
  const float angle = std::atan2(direction.y, direction.x) * platform::kRadToDeg;
  // A touch straight above the arm gives 90 degrees, which the default offset raises to 180.
  arm.setEulerZ(angle + static_cast<float>(rotationOffset));
}

}  // namespace deckguard
