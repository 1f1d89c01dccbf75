// SPDX-License-Identifier: MIT
// One spit or web projectile in flight. Its thrower arms it (`InitializingValues`) with a
// speed, a target and the damage it carries; it then flies straight at the target every
// frame and, on landing exactly on it, splashes ("Spit_Splash" on its own state machine) and
// hits according to who threw it (`spitMonster`):
//   Webo (the ship's web shooter)  the target monster takes the web's damage;
//   Wasper                         the ship takes the attack power of the newest wasp spitter,
//                                  unless the projectile carries damage of its own (then
//                                  nothing happens, silently);
//   MaleBale, SpiderMama           the ship takes the damage the projectile carries;
//   Dragon                         the ship catches fire with the newest spitter's power;
//   SpiderDoctor                   nothing, silently.
// The splash animation ends with `DestroySpitSplash`, which removes the projectile; one
// without a splash animation is removed at the hit. A projectile whose target is gone is
// destroyed in flight.
//
// A male bale's spit flies level at its own height: it aims at the point's horizontal
// position at the height it was thrown from. The point itself is shared by every thrower
// and stays where it is.
//
// Hooks: Awake takes the projectile's own state machine and binds DestroySpitSplash on its
// animation receiver; Update flies (game time). Speeds are world units per second.
//
// Ownership: the target is a weak handle (a spit point of the battle screen, or the web
// shooter's victim monster); the clip belongs to the AudioLibrary.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class Animator;
class AudioClip;
}  // namespace platform

namespace deckguard {

class BattleContext;

class SpitProjectile : public platform::Component {
 public:
  // Who threw the projectile (a value of its template).
  enum class SpitOwner : std::int32_t {
    Webo = 0,
    Wasper = 1,
    MaleBale = 2,
    Dragon = 3,
    SpiderDoctor = 4,
    SpiderMama = 5,
  };

  SpitOwner spitMonster = SpitOwner::Webo;
  float speed = 0.f;                                    // world units per second
  bool attack = false;                                  // in flight
  std::int32_t carriedDamage = 0;                       // the damage it carries (0 for the wasp's and dragon's spit)
  platform::Ref<platform::GameObject> randomSpitPoint;  // the target
  std::vector<platform::GameObject*> looks;             // its pictures; a thrower may show one
  const platform::AudioClip* hittingSfx_clip = nullptr;
  float hittingSfx_volume = 1.f;

  // Arms the projectile: `flightSpeed` world units per second toward `target`, carrying `damage`.
  void InitializingValues(float flightSpeed, platform::GameObject& target, std::int32_t damage);
  // Turns the projectile toward its target a little (frame time x speed of the way); for
  // projectiles whose look should face where they fly.
  void RotateSpit();

  void Awake() override;
  void Update() override;

 private:
  platform::Vec2 aim() const;
  void hit();
  void strike();

  platform::Animator* spitAnim_ = nullptr;
  bool flyLevel_ = false;  // a male bale's spit: the height it flies at is its own
  float levelHeight_ = 0.f;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
