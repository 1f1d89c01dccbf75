// SPDX-License-Identifier: MIT
// The explosive slots' manager. So far it carries the battle-wide state that other parts
// read: whether the player may fire, and the freeze, iceberg and gas states.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class PowerupController : public platform::Component {
 public:
  static inline PowerupController* instance = nullptr;
  // The player may fire. True when the process starts; cleared by the pause, the failure and
  // the victory, set again by resume, revive and restart.
  static inline bool isFiringAllow = true;

  bool isFreezing = false;       // monsters are frozen
  bool isDropping = false;       // an iceberg is falling or melting
  bool isMustardGasing = false;  // at least one gas cloud lives

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace deckguard
