// SPDX-License-Identifier: MIT
#include "foundation/SoundSettings.h"

#include <string_view>

#include "foundation/ProgressKeys.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"

namespace deckguard {

using platform::Button;
using platform::ProgressStore;

namespace {

void showPair(Button* onButton, Button* offButton, bool on) {
  if (onButton != nullptr) onButton->gameObject().SetActive(on);
  if (offButton != nullptr) offButton->gameObject().SetActive(!on);
}

// Binding on every opening must not pile up handlers: the old ones go first.
void bindTo(Button* button, std::string_view name, void (SoundManager::*turn)()) {
  if (button == nullptr) return;
  button->removeAllListeners();
  button->bind(std::string(name), [turn] {
    if (SoundManager::Instance != nullptr) (SoundManager::Instance.get()->*turn)();
  });
}

void refresh(std::string_view key, Button* onButton, Button* offButton) {
  if (!ProgressStore::HasKey(key)) {
    ProgressStore::SetBool(key, true);
    ProgressStore::Flush();
  } else {
    showPair(onButton, offButton, ProgressStore::GetBool(key));
  }
}

}  // namespace

void SoundSettings::Setting_Music() {
  refresh(keys::Music, MusicOnButton, MusicOffButton);
  bindTo(MusicOnButton, "TurnMusicOff", &SoundManager::TurnMusicOff);
  bindTo(MusicOffButton, "TurnMusicOn", &SoundManager::TurnMusicOn);
}

void SoundSettings::Setting_Sound() {
  refresh(keys::Sound, SoundOnButton, SoundOffButton);
  bindTo(SoundOnButton, "TurnSoundOff", &SoundManager::TurnSoundOff);
  bindTo(SoundOffButton, "TurnSoundOn", &SoundManager::TurnSoundOn);
}

}  // namespace deckguard
