// SPDX-License-Identifier: MIT
#include "monsters/StatusCues.h"

#include "foundation/PlayerOptions.h"
#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"

namespace deckguard {

namespace {

// Mirrors a monster's burning, frozen and gassed states in three cue objects, updated each frame
// while the option is on; SetActive is called only when a cue has to change.
void show(platform::GameObject* cue, bool shown) {
  if (cue != nullptr && cue->activeSelf() != shown) cue->SetActive(shown);
}

}  // namespace

void StatusCues::Awake() {
  monster_ = gameObject().GetComponent<MonsterController>();
  // Read once, so a later change of the option does not reach this monster.
  on_ = PlayerOptions::isOn(PlayerOption::ShapeCues);
  show(burning, false);
  show(frozen, false);
  show(gassed, false);
}

void StatusCues::Update() {
  if (!on_ || monster_ == nullptr) return;
  // Death hides every cue, whichever states are still set.
  const bool alive = !monster_->isDead();
  show(burning, alive && monster_->isBurning());
  show(frozen, alive && monster_->isFrozen());
  show(gassed, alive && monster_->inMustardGas());
}

}  // namespace deckguard
