// SPDX-License-Identifier: MIT
#include "monsters/SpiderTwinsRules.h"

#include "monsters/MonsterController.h"

namespace deckguard {

// Decides after a hit whether the spider splits or dies.
void SpiderTwinsRules::afterHit(MonsterController& m) {
  const float h = m.health();
  // With a full health of 90, the split comes at 50 or less.
  if (!m.hasSplit() && h > 0.f && h <= m.fullHealth() / kSplitDivisor) {
    m.splitTwin();
    m.trigger("Split_A");
    split(m) = true;
  } else if (h <= 0.f) {
    m.trigger("Death");
  }
}

}  // namespace deckguard
