// SPDX-License-Identifier: MIT
// On the HUD's pause button: when the window loses the focus and the option
// "PauseOnFocusLoss" is on (its default), the battle pauses exactly as a press of the button
// would pause it, and only when a finger could press it then (the button shown and
// interactable, no battle panel open, nothing lying over it). With the option off a lost focus
// changes nothing.
//
// Hooks: Awake takes the battle context; OnApplicationFocus(false) presses the button.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace deckguard {

class BattleContext;

class FocusPause : public platform::Component {
 public:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
