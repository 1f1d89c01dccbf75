// SPDX-License-Identifier: MIT
// Hands the trigger contacts of a moving part of a projectile to the projectile's
// Bullet_Behaviour. A rocket flies on its own body below a projectile that stands still (so
// that its smoke stays behind), and contacts reach only the objects of the colliders and
// their bodies; this relay on the rocket lets the projectile take its launch push and its
// contacts with targets and gasoline cans like any other projectile.
//
// Hooks: Awake finds the Bullet_Behaviour on the nearest parent; OnTriggerEnter2D forwards.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class Bullet_Behaviour;

class ProjectileContactRelay : public platform::Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  Bullet_Behaviour* projectile_ = nullptr;
};

}  // namespace deckguard
