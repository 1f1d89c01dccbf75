// SPDX-License-Identifier: MIT
#include "explosives/PowerupManager.h"

#include "foundation/ProgressKeys.h"

namespace deckguard {

void PowerupManager::Initialize() {
  if (selectedPowerup != ExplosiveId::Dynamite && selectedPowerup != ExplosiveId::Chest) return;
  const int id = ExplosiveKinds::number(selectedPowerup);
  // A damaged save cannot turn a blast into a heal.
  powerupDamage = keys::atLeast(keys::explosiveDamage(id), ExplosiveKinds::of(selectedPowerup).damageDefault, 0);
}

}  // namespace deckguard
