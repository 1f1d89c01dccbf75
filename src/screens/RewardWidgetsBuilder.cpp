// SPDX-License-Identifier: MIT
#include "screens/RewardWidgetsBuilder.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/BonusArrow.h"
#include "rewards/DailyTimer.h"
#include "rewards/RewardContent.h"
#include "screens/RewardArt.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {
// Builds two self-contained reward widgets, a daily timer and a bonus arrow, under a parent the
// caller gives. Both follow the same path: load the widget's table, log and return nullptr if that
// fails, otherwise create a root with the logic component and hang the pictures and the button
// below it. The builder then hands the component pointers to the parts it drives, and the button's
// click calls back into it. The table is checked before anything is created, so a failure leaves
// the scene unchanged.
constexpr Vec2 kTimerButton{320.f, 132.f};
constexpr Vec2 kBarFrame{420.f, 56.f};
// Smaller than the frame by 16 units both ways; as both share one centre, a rim of 8 units shows
// on each side.
constexpr Vec2 kBarFill{404.f, 40.f};
constexpr Vec2 kDial{360.f, 360.f};
constexpr Vec2 kArrow{48.f, 225.f};
constexpr Vec2 kArrowButton{260.f, 108.f};
}  // namespace

DailyTimer* buildDailyTimerWidget(Scene& scene, GameObject& parent, Vec2 at) {
  std::string error;
  const auto table = RewardContent::dailyTimer(RewardContent::file("daily_timer.json"), error);
  if (!table) {
    platform::Log::error("{}; the daily timer is not built", error);
    return nullptr;
  }
  GameObject& root = uiObject(scene, parent, "DailyTimer", {.anchoredPosition = at, .sizeDelta = {440.f, 220.f}});
  auto& timer = root.AddComponent<DailyTimer>();
  timer.hours = table->wait.hours;
  timer.minutes = table->wait.minutes;
  timer.seconds = table->wait.seconds;
  timer.rewardToEarn = table->rewardToEarn;
  auto& button = RewardArt::button(scene, root, "TimerButton", "ui/button_orange", "",
                                   {.anchoredPosition = {0.f, 40.f}, .sizeDelta = kTimerButton});
  // The handler keeps a reference to the timer, so the button must not be pressed after the timer
  // is gone. Both live under the same root.
  button.bind("rewardClicked", [&timer] { timer.rewardClicked(); });
  timer.timerButton = &button;
  // RewardArt::button() returns only the button, so its caption is fetched from the children. It
  // was built with empty text and serves as the timer's time label.
  timer.timeLabel = button.gameObject().GetComponentInChildren<platform::Label>();
  // Replaces the size of about 50 that the button's height of 132 would give.
  if (timer.timeLabel != nullptr) timer.timeLabel->fontSize = 34.f;
  RewardArt::image(scene, root, "BarFrame", "ui/bar_frame", {.anchoredPosition = {0.f, -70.f}, .sizeDelta = kBarFrame});
  auto& fill = RewardArt::image(scene, root, "BarFill", "ui/bar_fill_gold",
                                {.anchoredPosition = {0.f, -70.f}, .sizeDelta = kBarFill});
  // RewardArt::image() turns preserveAspect on; the fill has to stretch over its whole rectangle
  // to match the frame.
  fill.preserveAspect = false;
  fill.type = platform::Image::Type::Filled;
  fill.fillAmount = 0.f;
  timer.progress = &fill;
  return &timer;
}

BonusArrow* buildBonusArrowWidget(Scene& scene, GameObject& parent, Vec2 at) {
  std::string error;
  // Not const, unlike the timer's table, because the items are moved into the arrow below.
  auto items = RewardContent::bonusArrow(RewardContent::file("bonus_arrow.json"), error);
  if (!items) {
    platform::Log::error("{}; the bonus arrow is not built", error);
    return nullptr;
  }
  const RewardWords words = RewardWords::read();
  GameObject& root = uiObject(scene, parent, "BonusArrow", {.anchoredPosition = at, .sizeDelta = {400.f, 520.f}});
  auto& arrow = root.AddComponent<BonusArrow>();
  arrow.bonusItems = std::move(*items);
  RewardArt::image(scene, root, "Dial", "ui/rewards/bonus_dial", {.anchoredPosition = {0.f, 60.f}, .sizeDelta = kDial});
  arrow.arrow = &RewardArt::image(scene, root, "Arrow", "ui/rewards/bonus_arrow",
                                  {.anchoredPosition = {0.f, 60.f}, .sizeDelta = kArrow});
  // Gives each sound a child object with its own AudioSource, so the tick and the stop sound each
  // keep their own clip. It captures by reference and is used only within this function.
  const auto source = [&](const char* name, const char* clip) {
    auto& s = scene.createObject(name, &root).AddComponent<platform::AudioSource>(platform::AudioSource::Settings{});
    s.setClip(platform::AudioLibrary::find(clip));
    return &s;
  };
  arrow.tickSound = source("Tick", "spin_tick");
  arrow.choiceEndedSound = source("ChoiceEnded", "arrow_stop");
  auto& button = RewardArt::button(scene, root, "Draw", "ui/button_blue", words.bonus,
                                   {.anchoredPosition = {0.f, -200.f}, .sizeDelta = kArrowButton});
  button.bind("ChoiceRandom", [&arrow] { arrow.ChoiceRandom(); });
  return &arrow;
}

}  // namespace deckguard::screens
