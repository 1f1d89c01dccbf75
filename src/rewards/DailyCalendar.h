// SPDX-License-Identifier: MIT
// The daily reward calendar: four weeks of seven rewards. When 24 hours or more have passed
// by the time service's clock since the calendar was last shown, it shows itself with the next
// day highlighted, and that day's reward waits for the claim. Days missed in between are not
// counted; without a connection to the time service the calendar stays hidden.
//
// Saved: "Week" (1..4) and "WeekDay" (1..7, the day the next showing pays), "Time" and the
// service's date and time of the last showing field by field ("Year", "Month", "Day",
// "Hour", "Minute", "Seconds") and as the date number ("Date", never read). The day is taken
// when the panel is shown, claimed or not; the claim only adds the reward.
//
// Hooks: Start (first frame) creates the position (1, 1) when there is none, shows the stored
// time and starts the deciding sequence; Update runs the claim animation on real time.
// Handler: "ClaimRewardButtonFnc" (the claim control).
//
// Ownership: the builder lays out the panel and sets the fields below; the calendar only
// shows, hides and moves them. The rewards table is a copy of content/rewards/calendar.json.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "rewards/Reward.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class DailyCalendar : public platform::Component {
 public:
  static constexpr int kWeeks = 4;
  static constexpr int kDaysPerWeek = 7;
  static constexpr float kClaimSpeed = 600.f;                     // canvas units per second
  static constexpr platform::Vec2 kClaimTarget{90.f, -90.f};      // in the day row's space
  static constexpr float kClaimGrowthPerFrame = 0.05f;            // scale added each frame
  static constexpr float kClaimFinalScale = 2.f;                  // growth ends above this
  static constexpr float kHideAfterClaimSeconds = 2.f;            // real time
  static constexpr std::int64_t kSecondsBetweenShowings = 86400;  // one whole day

  // One day of the week row: the button, its highlight, and its reward cell of each week.
  struct DayButton {
    platform::GameObject* root = nullptr;
    platform::GameObject* highlight = nullptr;
    std::array<platform::GameObject*, kWeeks> cells{};
  };

  platform::Label* timeLabel = nullptr;        // the time service's raw answer
  platform::Label* claimRewardText = nullptr;  // the message after a claim
  platform::Label* oldTimeText = nullptr;      // the stored "Time"
  platform::GameObject* panel = nullptr;       // shown and hidden; a child of this object
  std::array<DayButton, kDaysPerWeek> dayButtons{};
  platform::GameObject* claimButton = nullptr;  // hidden once the claim animation starts
  std::array<std::array<Reward, kDaysPerWeek>, kWeeks> rewards{};

  // Today's reward and its button, once a day was selected.
  Reward todayReward;
  int todayIndex = -1;
  bool claimMoving = false;  // the claim animation's two phases
  bool claimGrowing = false;
  bool claimed = false;

  void Start() override;
  void Update() override;

  void ClaimRewardButtonFnc();

  // "You Claim Day" + the reward's name + the amount + "Bonus Congrtz", no separators.
  static std::string claimText(const Reward& reward);
  // The week as stored, read as 1 when it is outside 1..4 (a damaged store).
  static int storedWeek();

 private:
  platform::Routine decide();
  platform::Routine timeCheck();
  platform::Routine hideLater();
  void showPanel();
  void selectToday();
  void highlight(int index, int week);
  void storeCurrentTime();
  void hidePanel();

  platform::TweenId pulse_ = 0;
};

}  // namespace deckguard
