// SPDX-License-Identifier: MIT
// The timed spitting of a wasp or a dragon. It sits on the monster's animated object (the
// monster's first child) and drives that object's state machine: a repeating timer on game
// time fires "Attack" (`Spitting`), and the spit frame of that animation (`SpitEvent`)
// throws a projectile from `tail` at a spit point drawn at random, carrying no damage of its
// own. The damage is read at the hit from the newest spitter (the battle context's
// `newestSpitter`): every wasp and dragon spit hurts by the attack power of the most recently
// created one.
//
// Timer: under a Dragon the first call comes after 5 to 8 s and then every 5 to 8 s; under
// any other monster after 3 to 6 s and then every 3 to 7 s; each interval is drawn once.
//
// Hooks: Awake makes this the newest spitter, takes the state machine and binds Spitting and
// SpitEvent on the object's animation receiver; Start (first active) sets the timer, which
// lasts as long as the component. OnDestroy keeps the newest spitter's power readable for
// spits still in flight.
//
// Ownership: `tail` is a part of the monster's own tree; `spitBullet` names a template.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class Animator;
class AudioClip;
}  // namespace platform

namespace deckguard {

class BattleContext;

class WaspController : public platform::Component {
 public:
  std::string spitBullet;                               // template of the spit
  platform::Transform* tail = nullptr;                  // where the spit leaves
  float spitSpeed = 0.f;                                // world units per second
  std::int32_t attackPower = 0;                         // the spit's damage, read at the hit
  platform::Ref<platform::GameObject> randomSpitPoint;  // the last target
  platform::Ref<platform::GameObject> lastSpit;         // the last spit
  platform::Animator* animator = nullptr;
  const platform::AudioClip* spitSfx_clip = nullptr;
  float spitSfx_volume = 1.f;

  // Timer ranges, seconds of game time: the first spit after a draw in [firstMin, firstMax],
  // then one every draw in [repeatMin, repeatMax] (each drawn once, at Start). The kind's
  // ranges come from content/attacks.json ("firstSpit", "spitEvery"); the wasp's by default.
  struct Timing {
    float firstMin = 3.f, firstMax = 6.f;
    float repeatMin = 3.f, repeatMax = 7.f;
  };
  Timing timing;

  // The attack power of `battle`'s newest spitter, also after it was destroyed; 0 before any.
  static std::int32_t newestAttackPower(const BattleContext& battle);

  // Fires "Attack" on the spitter's state machine (the timer's call).
  void Spitting();
  // The spit frame: throws the spit.
  void SpitEvent();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
