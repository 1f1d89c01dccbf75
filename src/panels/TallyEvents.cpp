// SPDX-License-Identifier: MIT
#include "panels/TallyEvents.h"

#include "panels/BattlePanels.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"

namespace deckguard {

void TallyEvents::Awake() {
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("KillScore_Event", [this] { KillScore_Event(); });
  events.bind("LootScore_Event", [this] { LootScore_Event(); });
  events.bind("MultiScore_Event", [this] { MultiScore_Event(); });
  events.bind("HealthScore_Event", [this] { HealthScore_Event(); });
  events.bind("DoubleScore_Event", [this] { DoubleScore_Event(); });
  events.bind("DestroySplash", [this] { DestroySplash(); });
}

void TallyEvents::KillScore_Event() {
  if (BattlePanels::instance != nullptr) BattlePanels::instance->KillScoreIncrement();
}
void TallyEvents::LootScore_Event() {
  if (BattlePanels::instance != nullptr) BattlePanels::instance->LootScoreIncrement();
}
void TallyEvents::MultiScore_Event() {
  if (BattlePanels::instance != nullptr) BattlePanels::instance->MultiKillScoreIncrement();
}
void TallyEvents::HealthScore_Event() {
  if (BattlePanels::instance != nullptr) BattlePanels::instance->HealthScoreIncrement();
}
void TallyEvents::DoubleScore_Event() {
  if (BattlePanels::instance != nullptr) BattlePanels::instance->DoubleScoreIncrement();
}
void TallyEvents::DestroySplash() { platform::Destroy(gameObject()); }

}  // namespace deckguard
