// SPDX-License-Identifier: MIT
#include "projectiles/ProjectileLauncher.h"

#include "context/BattleContext.h"
#include "foundation/AllWeapons.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "projectiles/Projectile.h"

namespace deckguard {

// Turns a shot into one projectile object and remembers it. Awake puts this component into the
// battle context's launcher slot and OnDestroy takes it out again. SpawnBullet picks a template by
// weapon name, creates it at the fire point and writes the damage onto its Projectile component.
void ProjectileLauncher::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->launcher, this);
}

void ProjectileLauncher::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->launcher, this);
}

const std::string& ProjectileLauncher::pick(const std::vector<std::string>& list) const {
  if (list.empty()) return defaultTemplate;
  // The index relies on Range leaving out its upper bound for whole numbers: three names give 0, 1
  // or 2.
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

void ProjectileLauncher::SpawnBullet(float angle, std::string_view gun, int bulletDamage) {
  // Cleared before the early return, so a shot that makes nothing does not leave the previous
  // projectile here.
  lastProjectile = nullptr;
  if (firePoint == nullptr) return;
  const platform::Vec3 muzzle = firePoint->position();
  const platform::Quat aim = firePoint->rotation();
  platform::GameObject* made = nullptr;
  // A name without a template makes nothing (a broken projectiles file): no empty objects
  // pile up shot after shot.
  const auto make = [&made](const std::string& name, platform::Vec3 at, platform::Quat turn) {
    if (platform::Engine::current().hasTemplate(name)) made = &platform::Instantiate(name, at, turn);
  };
  // A name that weaponFromName does not know fires the default template.
  switch (weaponFromName(gun).value_or(AllWeapons::Default)) {
    case AllWeapons::ShotGun:
      make(shotgunTemplate, muzzle, aim);
      break;
    case AllWeapons::Uzi:
    case AllWeapons::M16:
    case AllWeapons::MachineGun:
      // The random turn is multiplied on the right, so it is applied in the fire point's own
      // frame: an angle of 5 strays up to 5 degrees either side of the aim.
      make(smallArmsTemplate, muzzle, aim * platform::Quat::fromZ(platform::Random::Range(-angle, angle)));
      break;
    case AllWeapons::Flamethrower:
      make(pick(flameTemplates), muzzle, aim);
      break;
    case AllWeapons::ElectricShocker:
      make(pick(boltTemplates), muzzle, aim);
      break;
    case AllWeapons::DoubleShotGun:
      make(doubleShotgunTemplate, muzzle, aim);
      break;
    case AllWeapons::RPG: {
      // The template's own place: the origin, unturned.
      make(rocketTemplate, {}, platform::Quat::identity());
      const auto* rocket = made != nullptr ? made->GetComponent<Projectile>() : nullptr;
      // Without a Projectile there are no parts to move; the object stays at the origin but still
      // becomes lastProjectile.
      if (rocket == nullptr) break;
      // The rocket starts inside the fire point's trigger, which launches it.
      for (platform::GameObject* part : {rocket->rocketObject.get(), rocket->launchEffect}) {
        if (part == nullptr) continue;
        part->transform().setPosition(muzzle);
        part->transform().setRotation(aim);
      }
      break;
    }
    case AllWeapons::Default:
      make(defaultTemplate, muzzle, aim);
      break;
  }
  lastProjectile = made;
  if (made == nullptr) return;
  if (auto* b = made->GetComponent<Projectile>()) b->bulletDamage = bulletDamage;
}

}  // namespace deckguard
