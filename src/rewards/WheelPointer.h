// SPDX-License-Identifier: MIT
// The wheel's pointer: a dynamic body hanging from a hinge above the rim, whose tip the pegs
// push aside as they pass and a damped spring (a torque toward the rest angle, less a share
// of its turning speed, every fixed step) swings back before the next peg comes. When its tip's trigger meets a peg it
// ticks (when the "Sound" setting is on, on by default), names the slice under it on the wheel
// (the peg's slice on the side the wheel carries it to) and lights the peg blue; when the
// contact ends the peg turns yellow again and the slice is named once more by the side the peg
// left to, so a wheel that nudges back over a peg names the slice it really stops on.
//
// Hooks: Start takes the tick source from its own object; FixedUpdate drives the spring;
// OnTriggerEnter2D / Exit2D in the fixed step.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace platform {
class AudioSource;
class Rigidbody2D;
}  // namespace platform

namespace deckguard {

class LuckWheel;
class WheelPeg;

class WheelPointer : public platform::Component {
 public:
  LuckWheel* wheel = nullptr;
  const platform::Sprite* yellow = nullptr;  // a peg's look, untouched
  const platform::Sprite* blue = nullptr;    // a peg's look, touched
  platform::AudioSource* tickAudio = nullptr;
  std::string lastPegName;
  // The spring: N m per degree away from the rest angle (0), and N m per degree per second of
  // turning, which damps it.
  platform::Rigidbody2D* body = nullptr;
  float stiffness = 0.3f;
  float damping = 0.025f;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

 private:
  void nameSlice(const WheelPeg& peg);
};

}  // namespace deckguard
