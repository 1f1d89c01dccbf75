// SPDX-License-Identifier: MIT
// The spider boss walks to its stop point and stands there with "Idle", attacking by its
// animation only (it starts no attack loop). It takes two steps a frame: one toward its stop,
// then the ordinary walk's step toward its end point (the same point), so it covers twice the
// ground of a walker of its speed. It always reaches the stop's tolerance first, so only the
// stop acts on arrival, and it waits there silent.
#pragma once

#include "monsters/MonsterKindRules.h"

namespace deckguard {

class SpiderMamaRules : public MonsterKindRules {
 public:
  bool move(MonsterController& monster) override;
};

}  // namespace deckguard
