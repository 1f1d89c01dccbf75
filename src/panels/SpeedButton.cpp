// SPDX-License-Identifier: MIT
#include "panels/SpeedButton.h"

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace deckguard {

// Flips the clock's fast-forward factor between 1 and kFast and puts it back on destruction,
// because Time::fastForward is shared and would otherwise stay at 2 after the button is gone.
void SpeedButton::ToggleBattleSpeed() {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
  fast_ = !fast_;
  platform::Time::fastForward = fast_ ? kFast : 1.f;
  if (icon != nullptr) icon->setSprite(fast_ ? kFastIcon : kNormalIcon);
}

void SpeedButton::OnDestroy() {
  if (fast_) platform::Time::fastForward = 1.f;
}

}  // namespace deckguard
