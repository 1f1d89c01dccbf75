// SPDX-License-Identifier: MIT
#include "monsters/SpiderMamaRules.h"

#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

// Walks the boss to its stop and, once there, uses the attacking flag as a latch so that "Idle" is
// not fired again every frame.
bool SpiderMamaRules::move(MonsterController& m) {
  platform::GameObject* stop = m.bossStop();
  if (stop == nullptr) return true;
  walking(m) = true;
  m.stepToward(stop->transform().position().x);
  // The difference is signed: a spider already left of its stop also counts as arrived.
  if (m.transform().position().x - stop->transform().position().x <= MonsterController::kStopTolerance) {
    walking(m) = false;
    if (!m.isAttacking()) {
      m.trigger("Idle");
      attacking(m) = true;
    }
  }
  if (m.endPoint() != nullptr) m.stepToward(m.endPoint()->transform().position().x);
  return true;
}

}  // namespace deckguard
