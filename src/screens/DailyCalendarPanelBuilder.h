// SPDX-License-Identifier: MIT
// Lays out the daily reward calendar: a dimmed screen with the calendar panel (its title
// ribbon, seven day cards, each with one reward cell per week from content/rewards/
// calendar.json, today's glow), the claim button bound to "ClaimRewardButtonFnc", the message
// of the claim and the two small clock texts. The calendar decides by itself whether it shows
// (docs/rewards.md); the host only builds it.
//
// Host it on a screen that covers the design area, inside the screen's builder (a
// Scene::BuildScope), after the time source exists (screens::startServices):
//
//   GameObject& canvas = scene.createObject("MainMenu_Canvas");
//   canvas.AddComponent<platform::Canvas>();
//   ... the menu ...
//   buildDailyCalendarPanel(scene, canvas);   // last: drawn in front, takes the presses
//
// The panel is built hidden. A calendar table that cannot be read is logged and no panel is
// built (the result's root is null).
#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class DailyCalendar;
}

namespace deckguard::screens {

struct DailyCalendarPanel {
  platform::GameObject* root = nullptr;   // "DailyReward": the calendar's object (always active)
  platform::GameObject* panel = nullptr;  // "DailyRewardPnl": shown and hidden by the calendar
  DailyCalendar* calendar = nullptr;
};

DailyCalendarPanel buildDailyCalendarPanel(platform::Scene& scene, platform::GameObject& parent);

}  // namespace deckguard::screens
