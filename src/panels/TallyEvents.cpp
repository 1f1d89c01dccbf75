// SPDX-License-Identifier: MIT
#include "panels/TallyEvents.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "context/BattleContext.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"

namespace deckguard {

namespace {

// The tally steps, each the step of the battle panels that its event raises.
constexpr std::array<std::pair<std::string_view, void (BattlePanels::*)()>, 5> kTallySteps{{
    {"KillScore_Event", &BattlePanels::KillScoreIncrement},
    {"LootScore_Event", &BattlePanels::LootScoreIncrement},
    {"MultiScore_Event", &BattlePanels::MultiKillScoreIncrement},
    {"HealthScore_Event", &BattlePanels::HealthScoreIncrement},
    {"DoubleScore_Event", &BattlePanels::DoubleScoreIncrement},
}};

}  // namespace

// Stores the battle handle first, then binds the five table steps to one shared path through
// raise(), while the splash event acts on this object alone.
void TallyEvents::Awake() {
  battle_ = BattleContext::of(*this);
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  for (const auto& [name, step] : kTallySteps) {
    // The init capture copies the member pointer into the handler, which runs long after this loop
    // has ended.
    events.bind(std::string(name), [this, step = step] { raise(step); });
  }
  events.bind("DestroySplash", [this] { DestroySplash(); });
}

void TallyEvents::raise(void (BattlePanels::*step)()) {
  // Both the battle and its panels are looked up at each event, so panels set after Awake are
  // still found and an event without them does nothing.
  if (BattlePanels* panels = battle_ ? battle_->panels : nullptr) (panels->*step)();
}

void TallyEvents::DestroySplash() { platform::Destroy(gameObject()); }

}  // namespace deckguard
