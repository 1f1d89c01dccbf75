// SPDX-License-Identifier: MIT
// The shop's one-shots through the process's sound service; silent where there is none
// (tests that need no sound, tools).
#pragma once

#include "foundation/SoundManager.h"

namespace deckguard::shopsounds {

inline void button() {
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayButtonSound();
}
inline void error() {
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayUpgradeErrorSound();
}
inline void success() {
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayUpgradeSuccessfullSound();
}

}  // namespace deckguard::shopsounds
