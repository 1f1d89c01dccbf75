// SPDX-License-Identifier: MIT
// A mustard-gas cloud. It does no damage itself: while any cloud lives the controller's
// the battle context's `mustardGas` is set, and the monsters that have come past the gas line take the gas
// damage on their own. The cloud lives `mustardGasDuration` seconds of game time; the last
// cloud to go clears the switch.
//
// Hooks: Start (first activation) reads "Explosive5Damage" and starts the cloud's timed
// sequence on game time.
//
// Ownership: `controller` is the battle's explosive controller, set when the cloud lands; it
// keeps the cloud by weak handle in its list.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class BattleContext;

class PowerupController;

class MustardGasCloud : public platform::Component {
 public:
  float mustardGasDuration = 10.f;     // seconds of game time
  std::int32_t mustardGasDamage = 10;  // until read at the first activation
  PowerupController* controller = nullptr;

  // The cloud's life: it waits, leaves the list, clears the switch when it was the last, and
  // goes.
  platform::Routine MustardGasTimer();

  void Awake() override;
  void Start() override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
