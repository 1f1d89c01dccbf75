// SPDX-License-Identifier: MIT
// The wheel's pointer: a dynamic body hanging from a hinge above the rim, whose tip the pegs
// push aside as they pass and gravity swings back. When its tip's trigger meets a peg it
// ticks (when the "Sound" setting is on, on by default), names the slice under it on the wheel
// and lights the peg blue; when the contact ends the peg turns yellow again.
//
// Hooks: Start takes the tick source from its own object; OnTriggerEnter2D / Exit2D in the
// fixed step.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {
class AudioSource;
}

namespace deckguard {

class LuckWheel;

class WheelPointer : public platform::Component {
 public:
  LuckWheel* wheel = nullptr;
  const platform::Sprite* yellow = nullptr;  // a peg's look, untouched
  const platform::Sprite* blue = nullptr;    // a peg's look, touched
  platform::AudioSource* tickAudio = nullptr;
  std::string lastPegName;

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
};

}  // namespace deckguard
