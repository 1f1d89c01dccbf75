// SPDX-License-Identifier: MIT
#include "foundation/OptionSwitches.h"

#include <fmt/format.h>

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace deckguard {

// Connects a settings panel's buttons to the stored player options. A tap goes through turn or
// NextUiScale, which plays the button sound, writes through PlayerOptions, redraws with refresh
// and then calls onChanged, so a listener already finds the new value stored. The panel keeps no
// copy of any state: refresh reads PlayerOptions again each time. The handler names are built from
// the option's storage key, so changing a key also changes the names that layouts and scripts use.
std::string OptionSwitches::turnOnHandler(PlayerOption option) {
  return fmt::format("Turn{}On", PlayerOptions::of(option).key);
}

std::string OptionSwitches::turnOffHandler(PlayerOption option) {
  return fmt::format("Turn{}Off", PlayerOptions::of(option).key);
}

void OptionSwitches::OnEnable() { refresh(); }

// Null buttons and a null label are skipped, so a panel may carry just some of the controls.
void OptionSwitches::refresh() {
  for (const Row& row : rows) {
    const bool on = PlayerOptions::isOn(row.option);
    if (row.onButton != nullptr) row.onButton->gameObject().SetActive(on);
    if (row.offButton != nullptr) row.offButton->gameObject().SetActive(!on);
  }
  if (uiScaleText != nullptr) uiScaleText->setText(fmt::format("{}%", PlayerOptions::uiScalePercent()));
}

void OptionSwitches::turn(PlayerOption option, bool on) {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
  PlayerOptions::set(option, on);
  refresh();
  if (onChanged) onChanged();
}

void OptionSwitches::NextUiScale() {
  if (SoundManager* sound = Services::sound()) sound->PlayButtonSound();
  PlayerOptions::setUiScalePercent(PlayerOptions::nextUiScale(PlayerOptions::uiScalePercent()));
  refresh();
  if (onChanged) onChanged();
}

}  // namespace deckguard
