// SPDX-License-Identifier: MIT
#include "monsters/SpitProjectile.h"

#include <cmath>

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "monsters/WaspController.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace deckguard {

namespace {

// The z angle of `from` turned toward `to` by the share `t` of the way, along the shorter arc
// (spherical interpolation of two turns about the view axis).
float turnToward(float from, float to, float t) {
  float delta = std::remainder(to - from, 360.f);
  return from + delta * platform::clamp01(t);
}

}  // namespace

void SpitProjectile::Awake() {
  battle_ = BattleContext::of(*this);
  spitAnim_ = gameObject().GetComponent<platform::Animator>();
  platform::AnimationEventReceiver::of(gameObject()).bind("DestroySpitSplash", [this] {
    platform::Destroy(gameObject());
  });
}

void SpitProjectile::InitializingValues(float flightSpeed, platform::GameObject& target, std::int32_t damage) {
  speed = flightSpeed;
  randomSpitPoint = target;
  // The spit points are shared by every thrower: the level flight keeps its own height
  // rather than moving the point, which would send every later spit to this height.
  flyLevel_ = spitMonster == SpitOwner::MaleBale;
  levelHeight_ = transform().position().y;
  attack = true;
  carriedDamage = damage;
}

platform::Vec2 SpitProjectile::aim() const {
  platform::Vec2 at = randomSpitPoint->transform().position().xy();
  if (flyLevel_) at.y = levelHeight_;
  return at;
}

void SpitProjectile::Update() {
  if (!attack) return;
  if (!randomSpitPoint) {
    platform::Destroy(gameObject());
    attack = false;
    return;
  }
  const platform::Vec2 target = aim();
  const platform::Vec2 next =
      platform::Vec2::moveTowards(transform().position().xy(), target, speed * platform::Time::deltaTime);
  transform().setPosition({next.x, next.y, 0.f});
  if (next == target) hit();
}

void SpitProjectile::hit() {
  if (spitAnim_ != nullptr) spitAnim_->SetTrigger("Spit_Splash");
  strike();
  attack = false;
  // Without a splash animation nothing else would remove the projectile.
  if (spitAnim_ == nullptr || spitAnim_->controller() == nullptr) platform::Destroy(gameObject());
}

void SpitProjectile::strike() {
  switch (spitMonster) {
    case SpitOwner::Webo:
      if (auto* monster = randomSpitPoint->GetComponent<MonsterController>()) monster->DamageMonster(carriedDamage, -1);
      break;
    case SpitOwner::Wasper:
      // A wasp's spit carries no damage of its own; one that does is inert.
      if (carriedDamage > 0) return;
      attacks::damageShip(*battle_, static_cast<float>(WaspController::newestAttackPower(*battle_)));
      break;
    case SpitOwner::MaleBale:
    case SpitOwner::SpiderMama:
      attacks::damageShip(*battle_, static_cast<float>(carriedDamage));
      break;
    case SpitOwner::Dragon:
      if (ShipTarget* ship = battle_->shipTarget) {
        ship->ShipIsOnFire(static_cast<float>(WaspController::newestAttackPower(*battle_)));
      }
      break;
    case SpitOwner::SpiderDoctor:
      return;
  }
  attacks::playEffect(hittingSfx_clip, hittingSfx_volume);
}

void SpitProjectile::RotateSpit() {
  if (!randomSpitPoint) return;
  const platform::Vec2 d = randomSpitPoint->transform().position().xy() - transform().position().xy();
  const float angle = std::atan2(d.y, d.x) * platform::kRadToDeg;
  transform().setEulerZ(turnToward(transform().eulerZ(), angle, platform::Time::deltaTime * speed));
}

}  // namespace deckguard
