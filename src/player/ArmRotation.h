// SPDX-License-Identifier: MIT
// Turns the player's arm (and with it the gun in its hand) toward the touch at each shot.
// One per battle screen, on the arm; it plugs into the battle context (`arm`) when it is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace deckguard {

class BattleContext;

class ArmRotation : public platform::Component {
 public:
  // Degrees added to the direction of the touch: how far the arm's picture is turned from
  // pointing along +x at rest.
  int rotationOffset = 90;

  // Points the arm at `touchWorld`: its world rotation about the screen's normal becomes the
  // direction's angle plus `rotationOffset`.
  void RotateArm(platform::Vec2 touchWorld);

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
