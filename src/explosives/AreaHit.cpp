// SPDX-License-Identifier: MIT
#include "explosives/AreaHit.h"

#include "context/KillTally.h"
#include "monsters/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace deckguard {

namespace {

// Collects what a circle overlaps, keeps the monsters among it and either damages them by distance
// or sets them alight. Both calls find the monster through monsterOf and refill the caller's
// scratch list, so its earlier contents are lost.
constexpr const char* kMonsterTag = "Monster";
constexpr std::int32_t kNoShotNumber = -1;

platform::GameObject& topmost(platform::GameObject& o) {
  platform::GameObject* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  return *top;
}

}  // namespace

MonsterController* AreaHit::monsterOf(const platform::Collider2D& collider) {
  if (!collider.CompareTag(kMonsterTag)) return nullptr;
  return topmost(collider.gameObject()).GetComponent<MonsterController>();
}

// With damage 5 and radius 3 the result is 5 below distance 1, 2 below distance 2 and 1 from there
// on. A distance beyond the radius also gets the last share: the circle can touch a collider's
// edge while its object's position lies outside.
std::int32_t AreaHit::falloff(std::int32_t damage, float d, float radius) {
  if (d < radius / 3.f) return damage;
  if (d < radius / 1.5f) return damage / 2;
  return damage / 3;
}

int AreaHit::blast(platform::Vec3 center, float radius, std::int32_t damage, Scratch& scratch, KillTally* kills) {
  scratch.clear();
  platform::Physics2D::OverlapCircleAll(center.xy(), radius, platform::Physics2D::AllLayers, scratch);
  // The number is drawn once, before the loop, so that all hits of this blast carry the same one.
  const std::int32_t shot = kills != nullptr ? kills->nextBlastId() : kNoShotNumber;
  int hits = 0;
  for (platform::Collider2D* c : scratch) {
    MonsterController* monster = monsterOf(*c);
    if (monster == nullptr) continue;
    const float d = (c->gameObject().transform().position() - center).length();
    monster->DamageMonster(falloff(damage, d, radius), shot);
    ++hits;
  }
  if (kills != nullptr) kills->CheckMultiKill();
  return hits;
}

int AreaHit::ignite(platform::Vec2 center, float radius, bool isGasoline, Scratch& scratch) {
  scratch.clear();
  platform::Physics2D::OverlapCircleAll(center, radius, platform::Physics2D::AllLayers, scratch);
  int lit = 0;
  for (platform::Collider2D* c : scratch) {
    MonsterController* monster = monsterOf(*c);
    if (monster == nullptr) continue;
    monster->MonsterOnFire(isGasoline, false);
    ++lit;
  }
  return lit;
}

}  // namespace deckguard
