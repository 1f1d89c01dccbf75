// SPDX-License-Identifier: MIT
#include "monsters/SpiderTwinsRules.h"

#include "monsters/MonsterController.h"

namespace deckguard {

void SpiderTwinsRules::afterHit(MonsterController& m) {
  const float h = m.healthPower;
  if (!m.isTwinGenerated && h > 0.f && h <= m.monsterTotalHealth / kSplitDivisor) {
    m.splitTwin();
    m.trigger("Split_A");
    m.isTwinGenerated = true;
  } else if (h <= 0.f) {
    m.trigger("Death");
  }
}

}  // namespace deckguard
