// SPDX-License-Identifier: MIT
#include "foundation/SoundSettings.h"

#include <string_view>

#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"

namespace deckguard {

using platform::Button;
using platform::ProgressStore;

namespace {

// Shows the two on/off button pairs of a settings panel and makes their taps turn the switches.
// Each setting method reads the stored switch first, then binds both buttons of its pair. A tap
// calls the manager's turn method through a member pointer and redraws the pair from the store,
// which is the only state the handlers share.
void showPair(Button* onButton, Button* offButton, bool on) {
  if (onButton != nullptr) onButton->gameObject().SetActive(on);
  if (offButton != nullptr) offButton->gameObject().SetActive(!on);
}

// Binding on every opening must not pile up handlers: the old ones go first. After the turn
// the pair shows the switch as it now is.
void bindTo(Button* button, std::string_view name, void (SoundManager::*turn)(), std::string_view key, Button* onButton,
            Button* offButton) {
  if (button == nullptr) return;
  button->removeAllListeners();
  // The handler holds the pair through Ref, so a button that has gone by the time of a tap reads
  // as null and showPair skips it.
  const platform::Ref<Button> on(onButton), off(offButton);
  // The key is captured as a view, not as a copy, so its characters must outlive the binding.
  button->bind(std::string(name), [turn, key, on, off] {
    // The manager is looked up at each tap; with none alive, neither the switch nor the pair
    // changes.
    SoundManager* sound = Services::sound();
    if (sound == nullptr) return;
    (sound->*turn)();
    showPair(on.get(), off.get(), ProgressStore::GetBool(key));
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
  refresh(keys::Music, musicOnButton, musicOffButton);
  bindTo(musicOnButton, "TurnMusicOff", &SoundManager::TurnMusicOff, keys::Music, musicOnButton, musicOffButton);
  bindTo(musicOffButton, "TurnMusicOn", &SoundManager::TurnMusicOn, keys::Music, musicOnButton, musicOffButton);
}

void SoundSettings::Setting_Sound() {
  refresh(keys::Sound, soundOnButton, soundOffButton);
  bindTo(soundOnButton, "TurnSoundOff", &SoundManager::TurnSoundOff, keys::Sound, soundOnButton, soundOffButton);
  bindTo(soundOffButton, "TurnSoundOn", &SoundManager::TurnSoundOn, keys::Sound, soundOnButton, soundOffButton);
}

}  // namespace deckguard
