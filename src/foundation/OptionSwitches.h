// SPDX-License-Identifier: MIT
// The player's options in a settings panel: for each switch an "on" and an "off" button in the
// same place (the one showing tells the stored state; a tap turns it), and a button that steps
// through the HUD's scales with its label. Every tap plays the button sound, stores the option
// in the settings store (flushed) and tells `onChanged`, through which a running battle lays
// its HUD out again.
//
// Hooks: OnEnable (each time the panel opens) shows the stored state of every row.
//
// Ownership: the buttons and the label are objects of the panel, laid out by its builder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/PlayerOptions.h"
#include "platform/core/Component.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace deckguard {

class OptionSwitches : public platform::Component {
 public:
  struct Row {
    PlayerOption option;
    platform::Button* onButton = nullptr;   // shown while the option is on; a tap turns it off
    platform::Button* offButton = nullptr;  // shown while it is off; a tap turns it on
  };
  std::vector<Row> rows;
  platform::Label* uiScaleText = nullptr;  // "115%"
  std::function<void()> onChanged;

  // The handler names of a switch's two buttons ("TurnAutoFireOn", "TurnAutoFireOff") and of
  // the scale button, for layouts and `sim` scripts.
  static std::string turnOnHandler(PlayerOption option);
  static std::string turnOffHandler(PlayerOption option);
  static constexpr const char* kNextUiScaleHandler = "NextUiScale";

  void OnEnable() override;

  void refresh();
  void turn(PlayerOption option, bool on);
  void NextUiScale();
};

}  // namespace deckguard
