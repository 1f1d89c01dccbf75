// SPDX-License-Identifier: MIT
// The spider twins: the first hit that leaves a spider above 0 and at 1/1.8 of its health or
// less splits it once: the spawner makes its copy, it fires "Split_A", and both count as
// split. A killing hit fires "Death".
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class SpiderTwinsRules : public MonsterKindRules {
 public:
  static constexpr float kSplitDivisor = 1.8f;

  void afterHit(MonsterController& monster) override;
};

}  // namespace deckguard
