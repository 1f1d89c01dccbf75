// SPDX-License-Identifier: MIT
// The main menu ("MainMenu"): the way to the level map and the shop, the settings panel with
// the sound switches and the credits, the quit panel (also the back key's answer), the
// rate-us link to the store page and the wheel-of-luck panel with its button's animation.
//
// Hooks: Start (first active) reports the visit and, when the level map asked for it through
// the loader, opens on the wheel panel. Update answers the back key, switches the wheel
// button's animation and scrolls the credits.
//
// Ownership: the panels, the wheel button's animator, the credits' scroll bar and the sound
// settings are objects of the menu's screen, wired by its builder. `netConnect` is the time
// source's connection flag; while it is empty the menu counts as offline.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class GameObject;
class Scrollbar;
}  // namespace platform

namespace deckguard {

class SoundSettings;

class MainMenu : public platform::Component {
 public:
  // The credits' scroll bar falls by this share of its length per second of game time.
  static constexpr float kCreditScrollSpeed = 0.02f;

  platform::GameObject* settingPanel = nullptr;
  platform::GameObject* quitPanel = nullptr;
  platform::GameObject* rateUsPanel = nullptr;
  platform::GameObject* creditPanel = nullptr;
  platform::GameObject* mainCanvas = nullptr;   // the menu's own controls
  platform::GameObject* spinWheel = nullptr;    // the wheel-of-luck panel
  platform::Animator* spinnerAnim = nullptr;    // on the wheel button's object
  platform::GameObject* spinBadge = nullptr;    // the wheel button's badge, shown by its animation
  platform::Scrollbar* creditSlider = nullptr;  // 1 = the top of the credits
  bool isCreditStart = false;                   // the credits scroll
  SoundSettings* soundSettings = nullptr;       // the settings panel's switches
  std::function<bool()> netConnect;

  void Start() override;
  void Update() override;

  // Buttons; all but the credits' play the button sound first.
  void ShopButton();
  void LevelSelection();
  void SettingButton();
  void BackSetting();
  void SpinWheel();
  void BackSpinWheel();
  void ExitButton();
  void QuitYes();
  void QuitNo();
  void RateUsButton();
  void RateUsNow();
  void RateUsLater();
  void ShowCredits();
  void GoHome_Credit();
  void EventDrag_Credit();
  void EventEndDrag_Credit();

  // What the back key does now: the front panel's back or close control, else ExitButton.
  void backKey();

 private:
  void updateWheelButton();
  void scrollCredits();
};

}  // namespace deckguard
