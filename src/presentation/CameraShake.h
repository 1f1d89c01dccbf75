// SPDX-License-Identifier: MIT
// A short shake of the camera for a big blast: for a few frames the camera jumps around its
// place by a shrinking amount.
//
// Hooks: Awake plugs it into the battle context (`cameraShake`); Update shakes while intensity is left, then puts the
// camera back where it stood.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/RandomStream.h"

namespace deckguard {

class BattleContext;

class CameraShake : public platform::Component {
 public:
  bool Shaking = false;
  float shakeDecay = 0.f;      // intensity lost per frame
  float shakeIntensity = 0.f;  // world units of the current jump
  platform::Vec3 originalPos;
  platform::Quat originalRot;

  // Rules of the game: the shake lasts seven frames.
  static constexpr float kDecay = 0.01f;
  static constexpr float kIntensity = 0.065f;
  static constexpr float kRotationShare = 0.2f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Starts a shake (called by the blasts). A shake that starts while one runs keeps the
  // place the camera had before the first, so shakes never walk the camera away.
  void DoShake();
  // A light shake (a blow at the ship): a third of a blast's, jittered from the shake's own
  // random stream, so it never moves the game's sequence of draws. A blast's shake wins.
  void shakeLightly();
  static constexpr float kLightShare = 0.35f;

 private:
  platform::Ref<BattleContext> battle_;
  platform::RandomStream jitter_{0x5ca7'7e12'ab0d'0001ULL};
  bool light_ = false;  // the running shake is a light one
};

}  // namespace deckguard
