// SPDX-License-Identifier: MIT
#include "panels/TallyEvents.h"

#include "context/BattleContext.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"

namespace deckguard {

void TallyEvents::Awake() {
  battle_ = BattleContext::of(*this);
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("KillScore_Event", [this] { KillScore_Event(); });
  events.bind("LootScore_Event", [this] { LootScore_Event(); });
  events.bind("MultiScore_Event", [this] { MultiScore_Event(); });
  events.bind("HealthScore_Event", [this] { HealthScore_Event(); });
  events.bind("DoubleScore_Event", [this] { DoubleScore_Event(); });
  events.bind("DestroySplash", [this] { DestroySplash(); });
}

void TallyEvents::KillScore_Event() {
  if (BattlePanels* panels = battle_->panels) panels->KillScoreIncrement();
}
void TallyEvents::LootScore_Event() {
  if (BattlePanels* panels = battle_->panels) panels->LootScoreIncrement();
}
void TallyEvents::MultiScore_Event() {
  if (BattlePanels* panels = battle_->panels) panels->MultiKillScoreIncrement();
}
void TallyEvents::HealthScore_Event() {
  if (BattlePanels* panels = battle_->panels) panels->HealthScoreIncrement();
}
void TallyEvents::DoubleScore_Event() {
  if (BattlePanels* panels = battle_->panels) panels->DoubleScoreIncrement();
}
void TallyEvents::DestroySplash() { platform::Destroy(gameObject()); }

}  // namespace deckguard
