// SPDX-License-Identifier: MIT
#include "monsters/AttackCalls.h"

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace deckguard::attacks {

// Lets attack code use the ship, the sound manager and the spit points without testing for them
// first: a missing one turns the call into false, nothing or nullptr. Both spit-point lookups go
// through spitPoint's checks for range and empty slots.
bool shipAlive(const BattleContext& battle) { return battle.shipTarget != nullptr && battle.shipTarget->afloat(); }

void damageShip(BattleContext& battle, float amount) {
  if (ShipTarget* ship = battle.shipTarget) ship->DamageShip(amount);
}

void playEffect(const platform::AudioClip* clip, float volume) {
  if (SoundManager* sound = Services::sound()) sound->PlaySoundEffect(clip, volume);
}

platform::GameObject* spitPoint(const BattleContext& battle, std::size_t index) {
  const auto& points = battle.field.spitPoints;
  if (index >= points.size() || points[index] == nullptr) return nullptr;
  return &points[index]->gameObject();
}

platform::GameObject* randomSpitPoint(const BattleContext& battle) {
  const auto& points = battle.field.spitPoints;
  if (points.empty()) return nullptr;
  const int count = static_cast<int>(points.size());
  // Range leaves out its upper bound, so three points give 0, 1 or 2. Drawing an empty slot gives
  // nullptr, with no second draw.
  return spitPoint(battle, static_cast<std::size_t>(platform::Random::Range(0, count)));
}

}  // namespace deckguard::attacks
