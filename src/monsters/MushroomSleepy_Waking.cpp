// SPDX-License-Identifier: MIT
#include "monsters/MushroomSleepy_Waking.h"

#include "monsters/Monster_Controller.h"
#include "platform/core/GameObject.h"

namespace deckguard {

// Handles the end of the mushroom's waking, which reaches it through the ability slot bound in
// Awake.
void MushroomSleepy_Waking::Awake() {
  mushroom_ = gameObject().GetComponent<Monster_Controller>();
  if (mushroom_ != nullptr) mushroom_->abilities.MushroomAfterWaking = [this] { MushroomAfterWaking(); };
}

void MushroomSleepy_Waking::MushroomAfterWaking() {
  if (mushroom_ == nullptr) return;
  // Applied before the attacking check, so a mushroom that is still walking speeds up too.
  mushroom_->speed += kAwakeSpeedUp;
  if (!mushroom_->attacking) return;
  mushroom_->isMushroomAwake = true;
  mushroom_->MonsterAttackMode(static_cast<float>(mushroom_->attackPower));
}

}  // namespace deckguard
