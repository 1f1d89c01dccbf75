// SPDX-License-Identifier: MIT
// The gun's projectile maker: it chooses the projectile template for the weapon in hand and
// creates it at the fire point. One per battle screen, on the gun; it plugs into the battle
// context (`launcher`) when it is created and out when it goes.
//
// The player controller calls SpawnBullet at every shot, then moves the shared target point
// (the battle context's `shotTarget`) to the touch; the projectile reads the target from its
// first step on.
//
// Ownership: the template names and the fire point are layout values of the battle screen;
// the fire point is an object of the gun's tree and outlives every shot. `lastProjectile` names
// the projectile created last, which owns itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace deckguard {

class BattleContext;

class ProjectileLauncher : public platform::Component {
 public:
  std::string defaultTemplate;  // Default, and any name not listed below
  std::string shotgunTemplate;
  std::string doubleShotgunTemplate;
  std::string smallArmsTemplate;            // Uzi, M16 and machine gun, spread by the weapon's angle
  std::vector<std::string> flameTemplates;  // one is drawn per shot
  std::vector<std::string> boltTemplates;   // one is drawn per shot
  // Made where the template stands; its rocket and launch effect (the projectile's
  // `rocketObject` and `launchEffect`) start at the muzzle, turned as the fire point.
  std::string rocketTemplate;
  platform::Transform* firePoint = nullptr;  // the gun's muzzle
  // The projectile created last, or nullptr.
  platform::GameObject* lastProjectile = nullptr;

  // One projectile for weapon `gun` (an AllWeapons name), spread by up to `angle` degrees
  // for the small arms, dealing `bulletDamage`. Without a fire point nothing is made.
  void SpawnBullet(float angle, std::string_view gun, int bulletDamage);

  void Awake() override;
  void OnDestroy() override;

 private:
  // A template of `list`, drawn uniformly; the default template when the list is empty.
  const std::string& pick(const std::vector<std::string>& list) const;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
