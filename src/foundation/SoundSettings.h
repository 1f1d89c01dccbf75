// SPDX-License-Identifier: MIT
// The on/off buttons of a settings panel for the two sound switches. The "on" button shows
// while its switch is on and turns it off when tapped; the "off" button the other way round.
//
// Hooks: Awake registers `Instance` (the panel opened last owns it); OnDestroy clears it.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
}

namespace deckguard {

class SoundSettings : public platform::Component {
 public:
  static inline SoundSettings* Instance = nullptr;

  platform::Button* MusicOnButton = nullptr;
  platform::Button* MusicOffButton = nullptr;
  platform::Button* SoundOnButton = nullptr;
  platform::Button* SoundOffButton = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  // Called when a settings panel opens: shows the buttons for the stored switch (creating it
  // as on when absent) and binds them to the sound manager's turn operations.
  void Setting_Music();
  void Setting_Sound();
};

}  // namespace deckguard
