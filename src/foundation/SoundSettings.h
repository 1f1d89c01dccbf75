// SPDX-License-Identifier: MIT
// The on/off buttons of a settings panel for the two sound switches. The "on" button shows
// while its switch is on and turns it off when tapped; the "off" button the other way round.
// A tap turns the switch through the sound manager and shows this panel's pair again.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
}

namespace deckguard {

class SoundSettings : public platform::Component {
 public:
  platform::Button* musicOnButton = nullptr;
  platform::Button* musicOffButton = nullptr;
  platform::Button* soundOnButton = nullptr;
  platform::Button* soundOffButton = nullptr;

  // Called when a settings panel opens: shows the buttons for the stored switch (creating it
  // as on when absent) and binds them to the sound manager's turn operations.
  void Setting_Music();
  void Setting_Sound();
};

}  // namespace deckguard
