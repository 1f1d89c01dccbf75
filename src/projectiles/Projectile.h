// SPDX-License-Identifier: MIT
// One projectile of the player's guns. It does not hurt what it touches: it flies toward the
// shared target point and, once it has passed that point (the rocket: once it has reached
// it; the electric bolt: at once), hits every monster in a circle around the target point,
// with less damage toward the circle's edge.
//
// The target point is the battle context's `shotTarget`, which every shot moves.
//
// Hooks: Awake finds the battle context; Start (first active, the frame after the shot, when the
// shot has set the target point) stretches an electric bolt to the target and hits at once; FixedUpdate flies the
// projectile, grows and fades a flame and drives the rocket's smoke and blast; OnTriggerEnter2D takes the launch push
// of the fire point and the contacts with tutorial targets and gasoline cans.
//
// Ownership: the projectile owns its object tree (built from its template). `rocketObject`,
// `launchEffect`, the flame's pictures and the smoke puffs are parts of that tree; impact effects are objects of their
// own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace platform

namespace deckguard {

class BattleContext;

class Projectile : public platform::Component {
 public:
  // Rules of the game.
  static constexpr float kBoltLifeSeconds = 0.3f;          // an electric bolt shows this long
  static constexpr float kRocketReach = 1.0f;              // x distance at which a rocket blows
  static constexpr float kRocketAfterBlastSeconds = 2.1f;  // smoke and blast finish meanwhile
  static constexpr float kFlameGrowthPerSecond = 4.f;      // scale units, every axis
  static constexpr float kFlameFadeSecond = 0.4f;          // alpha per second
  static constexpr float kFlameFadeThird = 0.5f;           // alpha per second
  // Fall-off of the area hit: full damage inside radius / 2.5, half inside radius / 1.5, a
  // third (integer division) out to the edge.
  static constexpr float kFullDamageDivisor = 2.5f;
  static constexpr float kHalfDamageDivisor = 1.5f;
  // A projectile still flying after this long has left the field without reaching its
  // target (a rocket whose target moved behind it, a projectile never launched): it is
  // removed without a hit, so that it cannot fly and smoke for ever.
  static constexpr float kMaxFlightSeconds = 6.f;

  float bulletForce = 3000.f;  // the push given at the fire point, along the projectile's x axis
  std::int32_t bulletDamage = 10;
  float damageRadius = 1.0f;  // world units
  bool isShotGun = false;
  bool isFlamethrower = false;
  bool isElectricShocker = false;
  bool isRPG = false;
  bool isRPGDestroy = false;                         // the rocket has exploded
  std::string destroySpark;                          // impact effect template; empty for none
  std::vector<const platform::Sprite*> rocketSmoke;  // one is drawn for each puff
  std::string smokeEffect;                           // smoke puff template
  platform::Ref<platform::GameObject> smoke;         // the puff created last
  platform::Ref<platform::GameObject> rocketObject;  // template: a rocket's flying rocket
  platform::GameObject* launchEffect = nullptr;      // template: a rocket's launch effect
  // Template: a flame's second and third pictures, which fade as it flies.
  platform::SpriteRenderer* flameSecond = nullptr;
  platform::SpriteRenderer* flameThird = nullptr;
  float distanceTarget = 0.f;        // an electric bolt's length
  float constantScale = 0.1645677f;  // a bolt's scale per world unit of length
  float one = 0.f;                   // the smallest distance to the target point seen so far
  float two = 0.f;                   // 0 until the first distance has been measured, then 1
  platform::Vec3 prevPos{};          // the rocket's position at the previous step

  // The damage of one hit `distance` world units from the target point.
  static std::int32_t damageAtDistance(std::int32_t bulletDamage, float distance, float damageRadius);

  // The area hit: every monster collider in the circle around the target point is damaged
  // (once per collider), under a new blast number; then the multi-kill check.
  void RadiusCall_Weapon();
  // One smoke step: a puff where the rocket stands, if it has moved since the last step.
  void RocketSmoking();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void flyTowardTarget();
  void growAndFade();
  void rocketStep();
  void spark(platform::Vec3 at) const;
  // The body the fire point pushes: the projectile's own, or a rocket's.
  platform::Rigidbody2D* launchBody() const;
  void finish();

  float flightSeconds_ = 0.f;
  bool finished_ = false;  // hit (or given up): no more steps while the removal is pending
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
