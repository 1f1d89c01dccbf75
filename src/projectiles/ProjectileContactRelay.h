// SPDX-License-Identifier: MIT
// Hands the trigger contacts of a moving part of a projectile to the projectile's
// Projectile. A rocket flies on its own body below a projectile that stands still (so
// that its smoke stays behind), and contacts reach only the objects of the colliders and
// their bodies; this relay on the rocket lets the projectile take its launch push and its
// contacts with targets and gasoline cans like any other projectile.
//
// Hooks: Awake finds the Projectile on the nearest parent; OnTriggerEnter2D forwards.
#pragma once

#include "platform/core/Component.h"

namespace deckguard {

class Projectile;

class ProjectileContactRelay : public platform::Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  Projectile* projectile_ = nullptr;
};

}  // namespace deckguard
