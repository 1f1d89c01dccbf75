// SPDX-License-Identifier: MIT
#include "rewards/BonusArrow.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "rewards/WeightedDraw.h"

namespace deckguard {

// Draws a weighted bonus item and turns the arrow to it over many frames. ChoiceRandom makes the
// draw and starts the turn routine, whose `turning` flag makes further calls return until the
// arrow has arrived.
float BonusArrow::markSpacing(std::size_t itemCount) {
  if (itemCount == 0) return 360.f;
  // Whole-number division: seven items give 51 degrees.
  return static_cast<float>(360 / static_cast<int>(itemCount));
}

void BonusArrow::ChoiceRandom() {
  if (turning) return;
  const WeightedDraw::Result drawn = WeightedDraw::ChoiceRandom(bonusItems);
  if (!drawn.index) {
    platform::Log::error("{}", drawn.error);
    return;
  }
  const BonusItem& item = bonusItems[*drawn.index];
  lastChoice = item.id;
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("bonus", {{"id", item.id}, {"angle", item.angle}});
  StartRoutine(turn(targetFor(item.angle)));
}

platform::Routine BonusArrow::turn(float target) {
  turning = true;
  const float spacing = markSpacing(bonusItems.size());
  float nextMark = arrowAngle + spacing;
  for (;;) {
    co_await platform::NextFrame();
    // The step shrinks with the distance left: from 0 to 450 in a 0.02 second frame it is 460 x
    // 0.02 = 9.2 degrees. The added speed lets the arrow arrive instead of creeping closer
    // forever.
    const float step = (target - arrowAngle + kMinimumSpeed) * platform::Time::unscaledDeltaTime;
    if (arrowAngle + step >= target) break;
    arrowAngle += step;
    // A long frame can pass several marks; it ticks once and skips them all.
    if (arrowAngle >= nextMark) {
      if (tickSound != nullptr) tickSound->Play();
      while (nextMark <= arrowAngle) nextMark += spacing;
    }
    if (arrow != nullptr) arrow->angle = arrowAngle;
  }
  // Brings 450 back to 90, the start of the next turn.
  arrowAngle = std::fmod(target, 360.f);
  if (arrow != nullptr) arrow->angle = arrowAngle;
  if (choiceEndedSound != nullptr) choiceEndedSound->Play();
  turning = false;
}

}  // namespace deckguard
