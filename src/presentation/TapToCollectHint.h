// SPDX-License-Identifier: MIT
// The "tap to collect" hint over a gift: each time it becomes active its pictures are hidden,
// and 1.5 s later (game clock) they come out, so the hint does not flash up with the gift.
//
// Hooks: OnEnable hides the children and starts the wait.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace deckguard {

class TapToCollectHint : public platform::Component {
 public:
  static constexpr float kDelay = 1.5f;

  void OnEnable() override;

 private:
  platform::Routine showLater();
  void showChildren(bool on);
};

}  // namespace deckguard
