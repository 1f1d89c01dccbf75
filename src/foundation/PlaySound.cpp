// SPDX-License-Identifier: MIT
#include "foundation/PlaySound.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Time.h"

namespace deckguard {

namespace {

using Cue = SoundManager::Cue;

// Plays a panel's sounds in two ways: animation events bound once in Awake, and a timed series
// that OnEnable restarts and Update advances. The sound manager is looked up at the moment of each
// cue, so a cue is silently dropped while there is none.
void play(Cue cue) {
  if (SoundManager* s = Services::sound()) s->play(cue);
}

// The panel's animation events and the cue each plays.
constexpr std::array<std::pair<std::string_view, Cue>, 5> kEventCues{{
    {"PlayTextApear", Cue::TextAppear},
    {"PlaypotionDrink", Cue::PotionDrink},
    {"PlayShipPopOut", Cue::ShipPopOut},
    {"PlayShipApearquickTransition", Cue::ShipAppear},
    {"PlayyouLose", Cue::YouLose},
}};

}  // namespace

void PlaySound::Awake() {
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  for (const auto& [name, cue] : kEventCues) events.bind(std::string(name), [cue = cue] { play(cue); });
}

void PlaySound::OnEnable() {
  counter = 0;
  timer = 0.f;
  // The first wait uses the delay; Update switches to the shorter or longer gap after each swoosh.
  timeTH = rewardSwooshDelay;
  timeStarted = true;
  play(Cue::MapOpen);
}

void PlaySound::Update() {
  if (!timeStarted) return;
  timer += platform::Time::unscaledDeltaTime;
  if (timer <= timeTH) return;
  ++counter;
  // Resetting to zero drops the overshoot, so one long frame plays one swoosh: 0.5 s against a 0.2
  // s gap still counts as one.
  timer = 0.f;
  timeTH = rewardSwooshTime;
  play(Cue::ItemPurchasedSlide);
  if (counter >= kSwooshes) timeStarted = false;
}

}  // namespace deckguard
