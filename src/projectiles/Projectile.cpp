// SPDX-License-Identifier: MIT
#include "projectiles/Projectile.h"

#include <array>
#include <cmath>
#include <vector>

#include "context/BattleContext.h"
#include "context/BattleTutorial.h"
#include "context/ExplosiveSlots.h"
#include "context/KillTally.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace deckguard {

namespace {

constexpr const char* kFirePointTag = "FirePoint";
constexpr const char* kTutorialTag = "Tutorial";
constexpr const char* kGasolineTag = "Gasoline";
constexpr const char* kMonsterTag = "Monster";
// No blast number without a battle manager: the hits then count for no shot.
constexpr std::int32_t kNoBlastId = -1;

platform::GameObject& topmost(platform::GameObject& o) {
  platform::GameObject* top = &o;
  while (platform::GameObject* p = top->parent()) top = p;
  return *top;
}

// The flame's colour rule: red, green and blue go up by one each step (to full), alpha
// down by the fade.
void fadeStep(platform::SpriteRenderer* r, float alphaLoss) {
  if (r == nullptr) return;
  const platform::Color c = r->color();
  r->setColor({platform::clamp01(c.r + 1.f), platform::clamp01(c.g + 1.f), platform::clamp01(c.b + 1.f),
               platform::clamp01(c.a - alphaLoss)});
}

}  // namespace

std::int32_t Projectile::damageAtDistance(std::int32_t damage, float distance, float radius) {
  if (distance < radius / kFullDamageDivisor) return damage;
  if (distance < radius / kHalfDamageDivisor) return damage / 2;
  return damage / 3;
}

void Projectile::Awake() { battle_ = BattleContext::of(*this); }

void Projectile::Start() {
  if (isElectricShocker) {
    // The bolt is authored one 1 / constantScale units long: scaled by its distance to the
    // target it reaches the target point.
    distanceTarget = platform::Vec2::distance(transform().position().xy(), battle_->shotTarget.xy());
    const float s = constantScale * distanceTarget;
    transform().setLocalScale({s, s, s});
    RadiusCall_Weapon();
    finished_ = true;
    platform::Destroy(gameObject(), kBoltLifeSeconds);
    return;
  }
}

void Projectile::FixedUpdate() {
  if (finished_ || isElectricShocker) return;
  flightSeconds_ += platform::Time::deltaTime;
  if (!isRPG) flyTowardTarget();
  if (!finished_ && isFlamethrower) growAndFade();
  if (!finished_ && isRPG && !isRPGDestroy) rocketStep();
  if (!finished_ && !isRPGDestroy && flightSeconds_ >= kMaxFlightSeconds) {
    finished_ = true;
    platform::Destroy(gameObject());
  }
}

void Projectile::flyTowardTarget() {
  const float d = platform::Vec2::distance(transform().position().xy(), battle_->shotTarget.xy());
  if (two == 0.f) {
    one = d;
    two = 1.f;
  }
  if (one >= d) {
    one = d;  // still closing in
    return;
  }
  // The projectile has passed the target point.
  RadiusCall_Weapon();
  if (isShotGun) {
    spark({battle_->shotTarget.x, battle_->shotTarget.y, 0.f});
  } else if (!isFlamethrower) {
    spark(transform().position());
  }
  finish();
}

void Projectile::growAndFade() {
  const float dt = platform::Time::deltaTime;
  const float grow = kFlameGrowthPerSecond * dt;
  transform().setLocalScale(transform().localScale() + platform::Vec3{grow, grow, grow});
  fadeStep(flameSecond, kFlameFadeSecond * dt);
  fadeStep(flameThird, kFlameFadeThird * dt);
}

void Projectile::rocketStep() {
  platform::GameObject* rocket = rocketObject.get();
  if (rocket == nullptr) return;
  RocketSmoking();
  const platform::Vec3 at = rocket->transform().position();
  if (std::abs(battle_->shotTarget.x - at.x) > kRocketReach) return;
  spark(at);
  RadiusCall_Weapon();
  if (Services::sound()) Services::sound()->play(SoundManager::Cue::RocketBlast);
  platform::Destroy(*rocket);
  platform::Destroy(gameObject(), kRocketAfterBlastSeconds);
  isRPGDestroy = true;
}

void Projectile::RocketSmoking() {
  platform::GameObject* rocket = rocketObject.get();
  if (rocket == nullptr) return;
  const platform::Vec3 at = rocket->transform().position();
  if (at != prevPos && platform::Engine::current().hasTemplate(smokeEffect)) {
    platform::GameObject& puff = platform::Instantiate(smokeEffect, at, platform::Quat::identity());
    if (!rocketSmoke.empty()) {
      const int pick = platform::Random::Range(0, static_cast<int>(rocketSmoke.size()));
      if (auto* r = puff.GetComponent<platform::SpriteRenderer>())
        r->setSprite(rocketSmoke[static_cast<std::size_t>(pick)]);
    }
    // Under the projectile, which stands still, so the puffs stay behind the rocket and go
    // with the projectile.
    puff.transform().SetParent(&transform(), true);
    smoke = &puff;
  }
  prevPos = at;
}

void Projectile::RadiusCall_Weapon() {
  const platform::Vec2 target = battle_->shotTarget.xy();
  std::vector<platform::Collider2D*> local;
  // The battle's collider list of this nesting depth (see BattleContext::hitLists).
  BattleContext& battle = *battle_;
  std::vector<platform::Collider2D*>& hits =
      battle.hitListsInUse < BattleContext::kHitListDepth ? battle.hitLists[battle.hitListsInUse] : local;
  ++battle.hitListsInUse;
  platform::Physics2D::OverlapCircleAll(target, damageRadius, platform::Physics2D::AllLayers, hits);

  KillTally* kills = battle_->kills;
  const std::int32_t blastId = kills != nullptr ? kills->nextBlastId() : kNoBlastId;
  // One hit sound per bullet, the sound of the living monster nearest the impact; flames,
  // shocks and rockets have sounds of their own.
  const bool bullet = !isFlamethrower && !isElectricShocker && !isRPG;
  const MonsterController* sounding = nullptr;
  float soundingDistance = 0.f;
  for (platform::Collider2D* c : hits) {
    if (!c->CompareTag(kMonsterTag)) continue;
    const float d = platform::Vec2::distance(c->gameObject().transform().position().xy(), target);
    MonsterController* monster = topmost(c->gameObject()).GetComponent<MonsterController>();
    if (monster == nullptr) continue;
    if (bullet && monster->health() > 0.f && (sounding == nullptr || d < soundingDistance)) {
      sounding = monster;
      soundingDistance = d;
    }
    monster->DamageMonster(damageAtDistance(bulletDamage, d, damageRadius), blastId);
    if (isFlamethrower) monster->MonsterOnFire(false, true);
    if (isElectricShocker) monster->ElectricShockEffect();
  }
  --battle.hitListsInUse;
  if (sounding != nullptr) sounding->PlayHitSound();
  if (kills != nullptr) kills->CheckMultiKill();
}

void Projectile::OnTriggerEnter2D(platform::Collider2D& other) {
  if (isElectricShocker || finished_) return;
  if (other.CompareTag(kFirePointTag)) {
    if (platform::Rigidbody2D* body = launchBody()) {
      body->AddForce(body->transform().right().xy() * bulletForce);
    }
  }
  if (other.CompareTag(kTutorialTag)) {
    if (platform::GameObject* target = other.gameObject().parent()) {
      if (BattleTutorial* tutorial = battle_->tutorial) tutorial->removeTutorialObject(*target);
      target->SetActive(false);
    }
  }
  // The can goes off; the projectile flies on to its own target.
  if (other.CompareTag(kGasolineTag) && battle_->explosives != nullptr) battle_->explosives->GasolineCanBlast();
}

platform::Rigidbody2D* Projectile::launchBody() const {
  if (auto* own = gameObject().GetComponent<platform::Rigidbody2D>()) return own;
  // A rocket's body is its rocket's.
  if (isRPG && rocketObject) return rocketObject->GetComponent<platform::Rigidbody2D>();
  return nullptr;
}

void Projectile::spark(platform::Vec3 at) const {
  // Only known effects: an unknown name would leave an empty object at every hit.
  if (platform::Engine::current().hasTemplate(destroySpark))
    platform::Instantiate(destroySpark, at, platform::Quat::identity());
}

void Projectile::finish() {
  finished_ = true;
  platform::Destroy(gameObject());
}

}  // namespace deckguard
