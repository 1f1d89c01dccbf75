// SPDX-License-Identifier: MIT
#include "monsters/SpiderMamaRules.h"

#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace deckguard {

bool SpiderMamaRules::move(MonsterController& m) {
  platform::GameObject* stop = m.endPoint_Mushtree;
  if (stop == nullptr) return true;
  m.isMonsterMoving = true;
  m.stepToward(stop->transform().position().x);
  if (m.transform().position().x - stop->transform().position().x <= MonsterController::kStopTolerance) {
    m.isMonsterMoving = false;
    if (!m.attacking) {
      m.trigger("Idle");
      m.attacking = true;
    }
  }
  if (m.endPoint != nullptr) m.stepToward(m.endPoint->transform().position().x);
  return true;
}

}  // namespace deckguard
