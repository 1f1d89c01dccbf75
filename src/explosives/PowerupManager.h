// SPDX-License-Identifier: MIT
// The marker of a dragged explosive item: which kind it is, what it leaves on the field, its
// damage, and whether the player throws it or it drops from above.
//
// Hooks: Awake (creation) reads the damage of the kinds that take it from the saved progress
// (`Initialize`): the dynamite ("Explosive1Damage", 100 when absent) and the chest
// ("Explosive10Damage", 0); every other kind keeps the template's `powerupDamage`.
//
// Ownership: plain values; `initiatedItem` names a template.
#pragma once

#include <cstdint>
#include <string>

#include "explosives/ExplosiveKinds.h"
#include "platform/core/Component.h"

namespace deckguard {

class PowerupManager : public platform::Component {
 public:
  ExplosiveId selectedPowerup = ExplosiveId::Dynamite;  // template
  std::string initiatedItem;                            // template: what the item leaves (can, cloud, anchor, ...)
  std::int32_t powerupDamage = 0;                       // template, or read by Initialize for the dynamite and chest
  bool throwAnimation = false;                          // template: thrown by the player rather than dropped

  // Loads `powerupDamage` of the kinds that read it from the saved progress.
  void Initialize();

  void Awake() override { Initialize(); }
};

}  // namespace deckguard
