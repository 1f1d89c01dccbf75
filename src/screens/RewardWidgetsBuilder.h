// SPDX-License-Identifier: MIT
// The two small reward widgets, for a layout that wants them: the one-button daily timer (its
// button bound to "rewardClicked", its label and its fill bar; the wait from content/rewards/
// daily_timer.json) and the bonus arrow (a dial of slots and the arrow, bound to
// "ChoiceRandom"; its slots from content/rewards/bonus_arrow.json). Each is laid out around
// `at` (design units from the parent's centre) under `parent`, inside a screen's builder.
// A table that cannot be read is logged and the widget is not built (nullptr).
#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class BonusArrow;
class DailyTimer;
}  // namespace deckguard

namespace deckguard::screens {

DailyTimer* buildDailyTimerWidget(platform::Scene& scene, platform::GameObject& parent, platform::Vec2 at);
BonusArrow* buildBonusArrowWidget(platform::Scene& scene, platform::GameObject& parent, platform::Vec2 at);

}  // namespace deckguard::screens
