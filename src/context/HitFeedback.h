// SPDX-License-Identifier: MIT
// What a player sees and hears of the battle's hits, shots and deaths beyond the rules: the
// impact bursts, the damage numbers, the death bursts and the coins flying to the counter,
// the ship's flash and shake (presentation/BattleFeedback answers). The
// monsters and the ship call it at the moments named below;
// it is plugged into the battle context (BattleContext::feedback) while it lives, and a
// battle without it shows none of this and plays the same.
//
// None of it may change the battle: the feedback draws from random streams of its own, sends
// no events and calls nothing back. Positions are world units; damage is hit points.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class HitFeedback {
 public:
  // The monster `monster` lost `damage` health to a hit; `place` is where it stands (a flyer:
  // its middle) and `top` the place of its health bar.
  virtual void monsterHit(const platform::GameObject& monster, platform::Vec3 place, platform::Vec3 top,
                          float damage) = 0;
  // The fire on `monster` took `damage` health this frame; `top` is the place of its bar.
  virtual void monsterBurnt(const platform::GameObject& monster, platform::Vec3 top, float damage) = 0;
  // A monster died: in the air (a flyer) or on the water, paying `coins`.
  virtual void monsterDied(platform::Vec3 place, platform::Vec3 top, bool inTheAir, std::int32_t coins) = 0;
  // The ship's hull (under `ship`) took a hit.
  virtual void shipHit(platform::GameObject& ship) = 0;

 protected:
  ~HitFeedback() = default;
};

}  // namespace deckguard
