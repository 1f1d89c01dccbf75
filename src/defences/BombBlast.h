// SPDX-License-Identifier: MIT
// The blast of the ship's bomb: it grows for a moment and is gone.
//
// Hooks: Start (first active) sets it to be destroyed kLifeSeconds later; Update grows both
// axes of its scale from its current height scale by `speed` per second of game time.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class BombBlast : public platform::Component {
 public:
  float speed = 2.f;  // scale units per second

  static constexpr float kLifeSeconds = 0.6f;

  void Start() override;
  void Update() override;
};

}  // namespace deckguard
