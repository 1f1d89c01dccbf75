// SPDX-License-Identifier: MIT
// A headless battle field for the ship's tests: an engine with physics, animation and
// particles, a fresh progress store, the ship as the battle screen builds it, and monsters
// that carry only what the defences look at (the controller, a collider tagged "Monster").
// The calls the defences make into other parts are recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "defences/DefenceHooks.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "defences/WebShooter.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "screens/ShipBuilder.h"

namespace defencetest {

using deckguard::DefenceHooks;
using deckguard::MonsterController;
using deckguard::Ship;
using deckguard::ShipDefences;
using deckguard::WaveSpawner;
using Types = MonsterController::MonsterTypes;

inline constexpr double kFrame = 1.0 / 60.0;

// What the defences asked of the other parts of the battle.
struct Calls {
  struct Hit {
    MonsterController* monster;
    std::int32_t damage;
    std::int32_t bulletId;
  };
  struct Shot {
    platform::GameObject* shot;
    float speed;
    platform::GameObject* victim;
    std::int32_t power;
  };
  int gameOverFail = 0;
  int gettingLose = 0;
  std::vector<Hit> hits;
  std::vector<MonsterController*> tarIn, tarOut;
  std::vector<Shot> shots;
  bool panelUp = false;
};

class DefenceWorld {
 public:
  DefenceWorld() {
    platform::ProgressStore::attach(&store);
    WaveSpawner::activeWaveMonsters.clear();
    deckguard::BattlePanels::isAnyPanel = false;
    platform::AnimatorLibrary::setFolder(DECKGUARD_SOURCE_DIR "/content/animations");
    platform::SpriteLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content/art");
    platform::Random::seed(7);
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AnimationSystem>();
    engine.addSystem<platform::ParticleUpdateSystem>();
    deckguard::screens::registerShipTemplates(engine);
    recordCalls();
  }
  ~DefenceWorld() {
    WaveSpawner::activeWaveMonsters.clear();
    DefenceHooks::reset();
    platform::ProgressStore::attach(nullptr);
  }
  DefenceWorld(const DefenceWorld&) = delete;
  DefenceWorld& operator=(const DefenceWorld&) = delete;

  void own(int defenceId, bool owned = true) { store.SetBool(deckguard::keys::defenceUnlock(defenceId), owned); }

  // The ship as the battle screen builds it, with a camera that shakes; its Start runs in
  // the first frame stepped after this.
  platform::GameObject& buildShip() {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    camera = &scene.createObject("Main Camera");
    ship = &deckguard::screens::buildShip(scene, {.camera = camera});
    return *ship;
  }
  Ship& controller() const { return *Ship::instance; }
  ShipDefences& defences() const { return *ShipDefences::instance; }

  // A live monster at `at`, on the spawner's list.
  MonsterController& monster(Types type, platform::Vec2 at, bool flying = false) {
    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& root = scene.createObject(std::string(MonsterController::monsterTypeName(type)));
    root.setTag("Monster");
    root.transform().setPosition({at.x, at.y, 0.f});
    auto& c = root.AddComponent<MonsterController>();
    c.monsterType = type;
    c.flyingMonster = flying;
    c.speed = 1.f;
    c.healthPower = 100.f;
    root.AddComponent<platform::CircleCollider2D>(0.3f);
    WaveSpawner::activeWaveMonsters.emplace_back(c);
    return c;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void step(double seconds) { engine.run(seconds, kFrame); }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::GameObject* camera = nullptr;
  platform::GameObject* ship = nullptr;
  Calls calls;

 private:
  void recordCalls() {
    DefenceHooks::reset();
    DefenceHooks::GameOver_Fail = [this] { ++calls.gameOverFail; };
    DefenceHooks::PlayerIsGettingLose = [this] { ++calls.gettingLose; };
    DefenceHooks::isNewMonsterPanelActive = [this] { return calls.panelUp; };
    DefenceHooks::DamageMonster = [this](MonsterController& m, std::int32_t damage, std::int32_t id) {
      calls.hits.push_back({&m, damage, id});
    };
    DefenceHooks::TarBarrelTriggerIn = [this](MonsterController& m) { calls.tarIn.push_back(&m); };
    DefenceHooks::TarBarrelTriggerOut = [this](MonsterController& m) { calls.tarOut.push_back(&m); };
    DefenceHooks::InitializingValues = [this](platform::GameObject& shot, float speed, platform::GameObject& victim,
                                              std::int32_t power) {
      calls.shots.push_back({&shot, speed, &victim, power});
    };
  }
};

}  // namespace defencetest
