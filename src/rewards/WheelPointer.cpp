// SPDX-License-Identifier: MIT
#include "rewards/WheelPointer.h"

#include "foundation/ProgressKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "rewards/LuckWheel.h"
#include "rewards/WheelPeg.h"

namespace deckguard {

// Swings the pointer back to rest and reports the pegs it touches. The trigger callbacks pick out
// pegs by their WheelPeg component, swap the peg's picture, and let nameSlice write the slice to
// the wheel. Both the start and the end of a contact write it, so the latest one stands. A missing
// wheel, body, sound or peg picture skips just its own step.
void WheelPointer::Start() {
  if (tickAudio == nullptr) tickAudio = gameObject().GetComponent<platform::AudioSource>();
}

void WheelPointer::FixedUpdate() {
  if (body == nullptr) return;
  // With the default values, a rotation of 10 and an angular velocity of 20 give -3 - 0.5 = -3.5.
  body->AddTorque(-body->rotation() * stiffness - body->angularVelocity() * damping);
}

void WheelPointer::OnTriggerEnter2D(platform::Collider2D& other) {
  auto* peg = other.gameObject().GetComponent<WheelPeg>();
  if (peg == nullptr) return;
  lastPegName = other.gameObject().name();
  if (tickAudio != nullptr && platform::ProgressStore::GetBool(keys::Sound, true)) tickAudio->Play();
  nameSlice(*peg);
  if (peg->look != nullptr) peg->look->sprite = blue;
}

void WheelPointer::nameSlice(const WheelPeg& peg) {
  if (wheel == nullptr) return;
  // Positive means the wheel is turning backwards; at exactly 0, or without a body, the forward
  // slice is named.
  const bool turningBack = wheel->wheelBody != nullptr && wheel->wheelBody->angularVelocity() > 0.f;
  wheel->sliceUnderPointer = turningBack ? peg.sliceBack : peg.slice;
}

void WheelPointer::OnTriggerExit2D(platform::Collider2D& other) {
  auto* peg = other.gameObject().GetComponent<WheelPeg>();
  if (peg == nullptr) return;
  nameSlice(*peg);
  if (peg->look != nullptr) peg->look->sprite = yellow;
}

}  // namespace deckguard
