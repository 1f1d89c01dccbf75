// SPDX-License-Identifier: MIT
#include "rewards/WheelPointer.h"

#include "foundation/ProgressKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "rewards/LuckWheel.h"
#include "rewards/WheelPeg.h"

namespace deckguard {

void WheelPointer::Start() {
  if (tickAudio == nullptr) tickAudio = gameObject().GetComponent<platform::AudioSource>();
}

void WheelPointer::OnTriggerEnter2D(platform::Collider2D& other) {
  auto* peg = other.gameObject().GetComponent<WheelPeg>();
  if (peg == nullptr) return;
  lastPegName = other.gameObject().name();
  if (tickAudio != nullptr && platform::ProgressStore::GetBool(keys::Sound, true)) tickAudio->Play();
  if (wheel != nullptr) wheel->sliceUnderPointer = peg->slice;
  if (peg->look != nullptr) peg->look->sprite = blue;
}

void WheelPointer::OnTriggerExit2D(platform::Collider2D& other) {
  auto* peg = other.gameObject().GetComponent<WheelPeg>();
  if (peg != nullptr && peg->look != nullptr) peg->look->sprite = yellow;
}

}  // namespace deckguard
