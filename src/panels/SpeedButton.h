// SPDX-License-Identifier: MIT
// The battle HUD's speed button, shown only while the option "SpeedButton" is on: a tap runs
// the game clock at twice its speed (Time::fastForward 2) and the next tap at its own again.
// The rules keep setting the clock's scale as they say (0 while a panel is up, 1 otherwise);
// the button only multiplies it, and real-time waits (panels, countdowns) keep their pace.
// Each battle starts at 1x.
//
// Hooks: OnDestroy (the battle screen goes) sets the clock back to 1x.
//
// Ownership: `icon` is the button's picture: one arrow at 1x, two at 2x.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Image;
}

namespace deckguard {

class SpeedButton : public platform::Component {
 public:
  static constexpr float kFast = 2.f;
  static constexpr const char* kHandler = "ToggleBattleSpeed";
  static constexpr const char* kNormalIcon = "ui/icons/speed_normal";  // shown at 1x
  static constexpr const char* kFastIcon = "ui/icons/speed_fast";      // shown at 2x

  platform::Image* icon = nullptr;

  bool fast() const { return fast_; }
  void ToggleBattleSpeed();
  void OnDestroy() override;

 private:
  bool fast_ = false;
};

}  // namespace deckguard
