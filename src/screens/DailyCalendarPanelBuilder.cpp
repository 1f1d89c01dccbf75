// SPDX-License-Identifier: MIT
#include "screens/DailyCalendarPanelBuilder.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "rewards/DailyCalendar.h"
#include "rewards/RewardContent.h"
#include "screens/RewardArt.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

namespace {

// ---- Layout (design units, from the panel's centre) ----
constexpr Vec2 kFrame{1640.f, 860.f};
constexpr Vec2 kFrameAt{0.f, -20.f};
constexpr Vec2 kHeader{640.f, 150.f};
// The header spans y 325 to 475, straddling the frame's top edge at -20 + 430 = 410.
constexpr float kHeaderY = 400.f;
// The day row's origin: the claim sends today's card to (90, -90) in the row, which is the
// panel's middle, where it grows past twice its size.
constexpr Vec2 kRowAt{-90.f, 90.f};
// Cards are 200 wide, so neighbours stand 16 apart.
constexpr float kDaySpacing = 216.f;
constexpr float kDayY = -10.f;  // in the row: the cards stand at the panel's y = 80
constexpr Vec2 kCard{200.f, 290.f};
// 50 more than the card each way, so a rim of 25 shows on every side.
constexpr Vec2 kGlow{250.f, 340.f};
constexpr float kDayLabelY = 109.f;  // the band on top of the card
constexpr float kPictureY = -13.f;   // the card's round slot
constexpr Vec2 kPicture{100.f, 100.f};
constexpr float kAmountY = -104.f;
// The cards end at 80 - 145 = -65 and the hint's box starts at -120, leaving 55 between them.
constexpr float kHintY = -150.f;
constexpr float kClaimY = -320.f;
constexpr float kClaimMessageY = -336.f;  // under the grown card
constexpr Vec2 kClaim{320.f, 132.f};
// Only x is mirrored for the left text; both share the same height, above the frame's lower edge
// at -450.
constexpr Vec2 kClockAt{560.f, -392.f};  // the two clock texts, left and right

}  // namespace

// Builds the calendar under `parent` and fills in the DailyCalendar component's pointers as each
// object is made. The panel is returned hidden.
DailyCalendarPanel buildDailyCalendarPanel(Scene& scene, GameObject& parent) {
  std::string error;
  // The table is read before any object is created, so a failure leaves `parent` untouched and
  // returns a default result that the caller has to expect.
  const auto table = RewardContent::calendar(RewardContent::file("calendar.json"), error);
  if (!table) {
    platform::Log::error("{}; the daily calendar is not built", error);
    return {};
  }
  const RewardWords words = RewardWords::read();
  constexpr UILayout kFull{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};

  DailyCalendarPanel built;
  GameObject& root = uiObject(scene, parent, "DailyReward", kFull);
  built.root = &root;
  // The component sits on the root, not on the panel, so hiding the panel leaves the component's
  // own object active.
  auto& calendar = root.AddComponent<DailyCalendar>();
  built.calendar = &calendar;
  calendar.rewards = *table;

  GameObject& panel = uiObject(scene, root, "DailyRewardPnl", kFull);
  panel.AddComponent<platform::Panel>();
  built.panel = &panel;
  calendar.panel = &panel;
  RewardArt::dim(scene, panel);
  RewardArt::image(scene, panel, "Frame", "ui/rewards/calendar_panel",
                   {.anchoredPosition = kFrameAt, .sizeDelta = kFrame});
  GameObject& header = RewardArt::image(scene, panel, "Header", "ui/panel_header",
                                        {.anchoredPosition = {0.f, kHeaderY}, .sizeDelta = kHeader})
                           .gameObject();
  RewardArt::label(scene, header, "Title", words.calendarTitle,
                   {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {520.f, 90.f}}, 60.f);

  // Behind the row, so a claimed card grows over it.
  RewardArt::plainLabel(RewardArt::label(scene, panel, "Hint", words.calendarHint,
                                         {.anchoredPosition = {0.f, kHintY}, .sizeDelta = {1300.f, 60.f}}, 40.f));
  // A zero-sized origin for the cards: moving the row moves them all together.
  GameObject& row = uiObject(scene, panel, "Days", {.anchoredPosition = kRowAt, .sizeDelta = {0.f, 0.f}});
  for (int d = 0; d < DailyCalendar::kDaysPerWeek; ++d) {
    const bool prize = d + 1 == DailyCalendar::kDaysPerWeek;
    // Subtracting 3 centres seven cards, and the 90 cancels the row's own -90. Day 1 is at -648 +
    // 90 = -558 in the row, which is -648 in the panel; day 4 is at 90, the panel's middle; day 7
    // is at 738, or 648 in the panel. A different number of days needs another centre here.
    GameObject& day =
        uiObject(scene, row, "Day" + std::to_string(d + 1),
                 {.anchoredPosition = {(static_cast<float>(d) - 3.f) * kDaySpacing + 90.f, kDayY}, .sizeDelta = kCard});
    // A reference into the component's own array, so the assignments below reach the calendar
    // directly.
    auto& slot = calendar.dayButtons[static_cast<std::size_t>(d)];
    slot.root = &day;
    // The glow first, so the card is drawn over it.
    slot.highlight = &RewardArt::image(scene, day, "Glow", "ui/rewards/day_glow", {.sizeDelta = kGlow}).gameObject();
    slot.highlight->SetActive(false);
    RewardArt::image(scene, day, "Card", prize ? "ui/rewards/day_card_prize" : "ui/rewards/day_card",
                     {.sizeDelta = kCard});
    RewardArt::label(scene, day, "DayLabel", words.day + " " + std::to_string(d + 1),
                     {.anchoredPosition = {0.f, kDayLabelY}, .sizeDelta = {180.f, 50.f}}, 34.f);
    // Each day holds one cell per week, all stacked in the same place, with that week's picture
    // and amount. Only the first week's cell starts active, otherwise the rewards would be drawn
    // over one another. The glow, card and day label are shared by all weeks.
    for (int w = 0; w < DailyCalendar::kWeeks; ++w) {
      // The table is indexed by week first, then by day, while these loops run the other way
      // round.
      const Reward& reward = (*table)[static_cast<std::size_t>(w)][static_cast<std::size_t>(d)];
      GameObject& cell = uiObject(scene, day, "Week" + std::to_string(w + 1), {.sizeDelta = kCard});
      RewardArt::image(scene, cell, "Picture", RewardArt::picture(reward.type),
                       {.anchoredPosition = {0.f, kPictureY}, .sizeDelta = kPicture});
      RewardArt::label(scene, cell, "Amount", RewardArt::amount(reward),
                       {.anchoredPosition = {0.f, kAmountY}, .sizeDelta = {180.f, 50.f}}, 40.f);
      cell.SetActive(w == 0);
      slot.cells[static_cast<std::size_t>(w)] = &cell;
    }
  }

  auto& claim = RewardArt::button(scene, panel, "Claim", "ui/button_green", words.claim,
                                  {.anchoredPosition = {0.f, kClaimY}, .sizeDelta = kClaim});
  // The capture refers to the component itself, not to a local of this function, so it stays
  // usable after the return for as long as the component exists. The button sits under the same
  // root as the component.
  claim.bind("ClaimRewardButtonFnc", [&calendar] { calendar.ClaimRewardButtonFnc(); });
  calendar.claimButton = &claim.gameObject();
  // Starts empty and occupies nearly the same spot as the claim button: its box spans y -371 to
  // -301, inside the button's -386 to -254.
  calendar.claimRewardText = &RewardArt::label(
      scene, panel, "ClaimMessage", "", {.anchoredPosition = {0.f, kClaimMessageY}, .sizeDelta = {1200.f, 70.f}}, 46.f);
  calendar.timeLabel = &RewardArt::plainLabel(
      RewardArt::label(scene, panel, "ServiceTime", "",
                       {.anchoredPosition = {-kClockAt.x, kClockAt.y}, .sizeDelta = {400.f, 40.f}}, 24.f));
  calendar.oldTimeText = &RewardArt::plainLabel(RewardArt::label(
      scene, panel, "LastShown", "", {.anchoredPosition = kClockAt, .sizeDelta = {400.f, 40.f}}, 24.f));
  // Hidden only once everything is in place. The root is left active, so showing the calendar
  // takes just the panel.
  panel.SetActive(false);
  return built;
}

}  // namespace deckguard::screens
