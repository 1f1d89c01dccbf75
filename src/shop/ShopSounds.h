// SPDX-License-Identifier: MIT
// The shop's one-shots through the process's sound service; silent where there is none
// (tests that need no sound, tools).
#pragma once

#include "foundation/Services.h"
#include "foundation/SoundManager.h"

namespace deckguard::shopsounds {

inline void button() {
  if (SoundManager* s = Services::sound()) s->PlayButtonSound();
}
inline void error() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::UpgradeError);
}
inline void success() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::UpgradeDone);
}

// The announcement of an unlocked item, its picture landing in a slot, a tour message.
inline void unlocked() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::SpecialAndPower);
}
inline void landed() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::ItemPurchasedSlide);
}
inline void message() {
  if (SoundManager* s = Services::sound()) s->play(SoundManager::Cue::TextAppear);
}

}  // namespace deckguard::shopsounds
