// SPDX-License-Identifier: MIT
#include "foundation/PlayerOptions.h"

#include <algorithm>

#include "platform/store/SettingsStore.h"

namespace deckguard {

using platform::SettingsStore;

// Maps each option to its key and default through kSwitches, and checks stored values on the way
// in and out of the settings store. The other switch methods go through this search, whose result
// is dereferenced without a test, so every PlayerOption needs a row in kSwitches.
const PlayerOptions::Switch& PlayerOptions::of(PlayerOption option) {
  return *std::find_if(kSwitches.begin(), kSwitches.end(), [option](const Switch& s) { return s.option == option; });
}

bool PlayerOptions::isOn(PlayerOption option) {
  const Switch& s = of(option);
  // Anything but 0 or 1 is not a value this game wrote: the default stands.
  switch (SettingsStore::GetInt(s.key, -1)) {
    case 0:
      return false;
    case 1:
      return true;
    default:
      return s.onByDefault;
  }
}

void PlayerOptions::set(PlayerOption option, bool on) {
  SettingsStore::SetInt(of(option).key, on ? 1 : 0);
  SettingsStore::Flush();
}

int PlayerOptions::uiScalePercent() {
  const int stored = SettingsStore::GetInt(kUiScaleKey, kDefaultUiScale);
  return std::find(kUiScales.begin(), kUiScales.end(), stored) != kUiScales.end() ? stored : kDefaultUiScale;
}

void PlayerOptions::setUiScalePercent(int percent) {
  if (std::find(kUiScales.begin(), kUiScales.end(), percent) == kUiScales.end()) percent = kDefaultUiScale;
  SettingsStore::SetInt(kUiScaleKey, percent);
  SettingsStore::Flush();
}

// Steps 100 to 115 and wraps 130 to 90; a value outside the list, such as 105, also gives 90. The
// end test must come first, since at + 1 is not valid past the end.
int PlayerOptions::nextUiScale(int percent) {
  const auto at = std::find(kUiScales.begin(), kUiScales.end(), percent);
  if (at == kUiScales.end() || at + 1 == kUiScales.end()) return kUiScales.front();
  return *(at + 1);
}

}  // namespace deckguard
