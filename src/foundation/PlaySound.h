// SPDX-License-Identifier: MIT
// The swooshes of a panel that slides in: each time the panel becomes active it plays the
// map-open sound, then six swooshes, the first after `rewardSwooshDelay` and the others
// `rewardSwooshTime` apart, on real time (they go on while the game clock is stopped).
// The panel's animation events "PlayTextApear", "PlaypotionDrink", "PlayShipPopOut",
// "PlayShipApearquickTransition" and "PlayyouLose" play the sound manager's cue of that name.
//
// Hooks: Awake binds those events on the panel's receiver; OnEnable (each showing) starts the
// series; Update advances it by the real frame time.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class PlaySound : public platform::Component {
 public:
  static constexpr int kSwooshes = 6;

  float rewardSwooshTime = 0.2f;    // seconds between swooshes
  float rewardSwooshDelay = 0.15f;  // seconds before the first
  float timer = 0.f;
  float timeTH = 0.f;  // the threshold the timer runs to
  bool timeStarted = true;
  int counter = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace deckguard
