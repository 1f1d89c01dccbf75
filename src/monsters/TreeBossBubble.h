// SPDX-License-Identifier: MIT
// A bubble of the boss tree: it rides its path follower to the end of a one-way path, then
// splashes ("Splash" on its own state machine), plays its splash sound and hurts the ship by
// the damage it carries; the follower removes it 0.8 s later.
//
// Hooks: Awake takes the path follower on its own object and sets its end: destroy after
// `kRemoveAfterSplash`, with the splash as its end-of-path call. The tree sets
// `attackPower` when it launches the bubble.
//
// Ownership: the clip belongs to the AudioLibrary.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class TreeBossBubble : public platform::Component {
 public:
  const platform::AudioClip* bubbleSplashSfx = nullptr;
  std::int32_t attackPower = 0;  // ship damage of the splash

  static constexpr float kRemoveAfterSplash = 0.8f;  // seconds of game time
  static constexpr float kSplashVolume = 1.f;

  // The end of the path: the splash and the hit.
  void Splash();

  void Awake() override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
