// SPDX-License-Identifier: MIT
#include "monsters/AttackCalls.h"

#include "battle/WaveSpawner.h"
#include "defences/Ship.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Random.h"

namespace deckguard::attacks {

bool shipAlive() { return Ship::instance != nullptr && Ship::instance->health > 0.f; }

void damageShip(float amount) {
  if (Ship::instance != nullptr) Ship::instance->DamageShip(amount);
}

void playEffect(const platform::AudioClip* clip, float volume) {
  if (Services::sound()) Services::sound()->PlaySoundEffect(clip, volume);
}

platform::GameObject* spitPoint(std::size_t index) {
  const WaveSpawner* spawner = WaveSpawner::instance;
  if (spawner == nullptr || index >= spawner->spit_Points.size() || spawner->spit_Points[index] == nullptr) {
    return nullptr;
  }
  return &spawner->spit_Points[index]->gameObject();
}

platform::GameObject* randomSpitPoint() {
  const WaveSpawner* spawner = WaveSpawner::instance;
  if (spawner == nullptr || spawner->spit_Points.empty()) return nullptr;
  const int count = static_cast<int>(spawner->spit_Points.size());
  return spitPoint(static_cast<std::size_t>(platform::Random::Range(0, count)));
}

}  // namespace deckguard::attacks
