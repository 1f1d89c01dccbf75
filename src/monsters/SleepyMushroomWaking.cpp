// SPDX-License-Identifier: MIT
#include "monsters/SleepyMushroomWaking.h"

#include "monsters/MonsterController.h"
#include "monsters/SleepyMushroomRules.h"
#include "platform/core/GameObject.h"

namespace deckguard {

// Forwards the end of waking from the mushroom's object to its rules.
void SleepyMushroomWaking::Awake() { mushroom_ = gameObject().GetComponent<MonsterController>(); }

void SleepyMushroomWaking::MushroomAfterWaking() {
  if (mushroom_ == nullptr) return;
  // When the monster's rules are not SleepyMushroomRules, the call does nothing.
  if (auto* rules = mushroom_->rulesAs<SleepyMushroomRules>()) rules->afterWaking(*mushroom_);
}

}  // namespace deckguard
