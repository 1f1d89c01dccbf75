// SPDX-License-Identifier: MIT
#include "monsters/SleepyMushroomWaking.h"

#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"

namespace deckguard {

void SleepyMushroomWaking::Awake() { mushroom_ = gameObject().GetComponent<MonsterController>(); }

void SleepyMushroomWaking::MushroomAfterWaking() {
  if (mushroom_ == nullptr) return;
  mushroom_->speed += kAwakeSpeedUp;
  if (!mushroom_->attacking) return;
  mushroom_->isMushroomAwake = true;
  mushroom_->MonsterAttackMode(static_cast<float>(mushroom_->attackPower));
}

}  // namespace deckguard
