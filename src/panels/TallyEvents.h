// SPDX-License-Identifier: MIT
// The animation-event receiver of the level-end tally's animated objects: the result
// panel's timeline raises the five tally steps through it, in the order of the bars, and a
// splash effect removes itself with it.
//
// Events: "KillScore_Event", "LootScore_Event", "MultiScore_Event", "HealthScore_Event",
// "DoubleScore_Event" call BattlePanels's KillScoreIncrement, LootScoreIncrement,
// MultiKillScoreIncrement, HealthScoreIncrement and DoubleScoreIncrement; "DestroySplash"
// destroys the object the receiver is on.
//
// Hooks: Awake binds the events on the object's AnimationEventReceiver.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace deckguard {

class BattleContext;
class BattlePanels;

class TallyEvents : public platform::Component {
 public:
  void Awake() override;

  void DestroySplash();

 private:
  // Raises one tally step of the battle's panels (none while the battle has no panels).
  void raise(void (BattlePanels::*step)());

  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
