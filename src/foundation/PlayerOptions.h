// SPDX-License-Identifier: MIT
// The player's options of the settings panels, kept in the platform settings store (so the
// wipe of an unfinished tutorial keeps them). Each switch is an integer key, 1 on and 0 off;
// an absent or unreadable value reads as the switch's default. Every option but the first and
// the last is off by default, and off it leaves the game exactly as its rules say:
//
// - "PauseOnFocusLoss" (on): a battle pauses, as the pause button does, when the window loses
//   the focus;
// - "SpeedButton": the battle HUD has a button that runs the game clock at twice its speed;
// - "AutoFire": a tap on the field keeps a weapon that fires while held firing until the next
//   tap;
// - "LeftHandedHud": the battle HUD is laid out mirrored, left for right;
// - "ShapeCues": pickups and monsters' status effects carry a shape beside their colour;
// - "ShowOdds": where a reward is drawn (the wheel of luck, a gift box), its odds are shown;
// - "DamageNumbers" (on): a hit shows the health it took as a number rising from the monster's
//   bar (presentation/BattleFeedback; only what is seen changes either way);
// - "UiScale": the battle HUD's size in percent, one of kUiScales (100 when absent).
//
// Reads are map look-ups without allocation, cheap enough for a per-frame check.
#pragma once

#include <array>
#include <string_view>

namespace deckguard {

enum class PlayerOption { PauseOnFocusLoss, SpeedButton, AutoFire, LeftHandedHud, ShapeCues, ShowOdds, DamageNumbers };

class PlayerOptions {
 public:
  struct Switch {
    PlayerOption option;
    std::string_view key;
    bool onByDefault;
  };
  static constexpr std::array<Switch, 7> kSwitches{{
      {PlayerOption::PauseOnFocusLoss, "PauseOnFocusLoss", true},
      {PlayerOption::SpeedButton, "SpeedButton", false},
      {PlayerOption::AutoFire, "AutoFire", false},
      {PlayerOption::LeftHandedHud, "LeftHandedHud", false},
      {PlayerOption::ShapeCues, "ShapeCues", false},
      {PlayerOption::ShowOdds, "ShowOdds", false},
      {PlayerOption::DamageNumbers, "DamageNumbers", true},
  }};
  static constexpr std::string_view kUiScaleKey = "UiScale";
  static constexpr std::array<int, 4> kUiScales{90, 100, 115, 130};
  static constexpr int kDefaultUiScale = 100;

  static const Switch& of(PlayerOption option);
  static bool isOn(PlayerOption option);
  // Stores the switch and flushes the settings store.
  static void set(PlayerOption option, bool on);

  // The HUD's scale in percent: the stored value when it is one of kUiScales, else 100.
  static int uiScalePercent();
  static void setUiScalePercent(int percent);
  // The scale after `percent` in kUiScales, round to the first after the last.
  static int nextUiScale(int percent);
};

}  // namespace deckguard
