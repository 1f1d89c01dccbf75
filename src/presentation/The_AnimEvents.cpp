// SPDX-License-Identifier: MIT
#include "presentation/The_AnimEvents.h"

#include "battle/GamePanelManager.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"

namespace deckguard {

// Turns named animation events into score steps on the panel manager, or into the removal of this
// object. Awake binds each name to its handler on this object's event receiver, and from then on
// the events drive the calls.
void The_AnimEvents::Awake() {
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  // The handlers capture this component by plain pointer, so they may run only while it exists.
  events.bind("KillScore_Event", [this] { KillScore_Event(); });
  events.bind("LootScore_Event", [this] { LootScore_Event(); });
  events.bind("MultiScore_Event", [this] { MultiScore_Event(); });
  events.bind("HealthScore_Event", [this] { HealthScore_Event(); });
  events.bind("DoubleScore_Event", [this] { DoubleScore_Event(); });
  events.bind("DestroySplash", [this] { DestroySplash(); });
}

void The_AnimEvents::KillScore_Event() {
  // The manager is looked up anew at each event; with none present the event adds nothing.
  if (GamePanelManager::instance != nullptr) GamePanelManager::instance->KillScoreIncrement();
}
void The_AnimEvents::LootScore_Event() {
  if (GamePanelManager::instance != nullptr) GamePanelManager::instance->LootScoreIncrement();
}
void The_AnimEvents::MultiScore_Event() {
  if (GamePanelManager::instance != nullptr) GamePanelManager::instance->MultiKillScoreIncrement();
}
void The_AnimEvents::HealthScore_Event() {
  if (GamePanelManager::instance != nullptr) GamePanelManager::instance->HealthScoreIncrement();
}
void The_AnimEvents::DoubleScore_Event() {
  if (GamePanelManager::instance != nullptr) GamePanelManager::instance->DoubleScoreIncrement();
}
// Takes the whole object, not just this component.
void The_AnimEvents::DestroySplash() { platform::Destroy(gameObject()); }

}  // namespace deckguard
