// SPDX-License-Identifier: MIT
// A small headless battlefield for the projectile tests: an engine with physics, particles
// and a null audio backend, the battle manager with its coin manager (blast numbers and
// multi-kills), the sound manager (the rocket's blast sound), the game's projectile templates
// from content/projectiles.json, a gun with its fire point at the left pointing right, and
// standing monsters with one trigger each.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileLauncher.h"
#include "screens/ProjectileTemplates.h"

namespace projectiletest {

using deckguard::MonsterController;
using deckguard::Projectile;
using deckguard::ProjectileLauncher;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

inline constexpr float kStep = platform::Time::fixedDeltaTime;
inline constexpr Vec2 kMuzzle{-6.f, 0.f};

class ProjectileWorld {
 public:
  ProjectileWorld() {
    platform::ProgressStore::attach(&store);
    platform::Random::seed(7);
    auto backend = std::make_unique<platform::NullAudioBackend>();
    audio = backend.get();
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::ParticleUpdateSystem>();
    engine.addSystem<platform::AudioSystem>(std::move(backend));

    const deckguard::screens::ProjectileContent* content = deckguard::screens::ProjectileTemplates::content();
    if (content != nullptr) deckguard::screens::ProjectileTemplates::registerWith(engine, *content);

    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& managerObject = scene.createObject("BattleState");
    manager = &managerObject.AddComponent<deckguard::BattleState>();
    coins = &scene.createObject("CoinCounter").AddComponent<deckguard::CoinCounter>();
    sounds = &deckguard::SoundManager::create(scene);
    sounds->setClip(deckguard::SoundManager::Cue::RocketBlast, &blastClip);

    auto& gun = scene.createObject("Gun");
    gun.transform().setPosition({kMuzzle.x - 0.5f, kMuzzle.y, 0.f});
    auto& point = scene.createObject("FirePoint", &gun);
    point.transform().setLocalPosition({0.5f, 0.f, 0.f});
    firePoint = &point;
    if (content != nullptr)
      spawn = &deckguard::screens::ProjectileTemplates::addProjectileLauncher(gun, point, *content);
  }
  ~ProjectileWorld() { platform::ProgressStore::attach(nullptr); }
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  ProjectileWorld(const ProjectileWorld&) = delete;
  ProjectileWorld& operator=(const ProjectileWorld&) = delete;

  // A monster standing at `at` with `health`, its trigger of `radius` on its root.
  MonsterController& monster(Vec2 at, float health = 100.f, float radius = 0.05f) {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& root = scene.createObject("Monster");
    root.setTag("Monster");
    root.transform().setPosition({at.x, at.y, 0.f});
    auto& c = root.AddComponent<MonsterController>();
    c.setHealth(health);
    c.setSpeed(0.f);
    c.setMoveAllowed(false);
    c.monsterSkeleton = &scene.createObject("Skeleton", &root);
    c.monsterSkeleton->SetActive(false);
    root.AddComponent<platform::CircleCollider2D>(radius).setIsTrigger(true);
    return c;
  }

  // Turns the fire point toward `target` and shoots weapon `gun` there, as the player
  // controller does: the projectile first, then the shared target point.
  GameObject* shoot(const char* gun, Vec2 target, int damage = 20, float angle = 0.f) {
    const Vec2 d = target - firePoint->transform().position().xy();
    firePoint->transform().setEulerZ(std::atan2(d.y, d.x) * platform::kRadToDeg);
    spawn->SpawnBullet(angle, gun, damage);
    battle().shotTarget = {target.x, target.y, 0.f};
    return spawn->lastProjectile;
  }

  // Frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(kStep);
  }
  // Steps until `done` holds or `limit` steps pass; returns the steps taken.
  template <class F>
  int stepUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      steps(1);
      ++n;
    }
    return n;
  }

  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* r : engine.scene().roots()) {
      if (r->name() == name && !r->destroyPending()) out.push_back(r);
    }
    return out;
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
  platform::AudioClip blastClip{"rocket_blast", std::vector<float>(441, 0.f)};
  deckguard::BattleState* manager = nullptr;
  deckguard::CoinCounter* coins = nullptr;
  deckguard::SoundManager* sounds = nullptr;
  GameObject* firePoint = nullptr;
  ProjectileLauncher* spawn = nullptr;
};

}  // namespace projectiletest
