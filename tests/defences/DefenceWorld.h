// SPDX-License-Identifier: MIT
// A headless battle field for the ship's tests: an engine with physics, animation and
// particles, a fresh progress store, the ship as the battle screen builds it, and monsters
// that carry only what the defences look at (the controller, a collider tagged "Monster").
// What the defences ask of the parts above them (the panels' defeat, the introductions) goes to
// fakes that record it; the web shooter's shots are recorded as they are made.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/FakeParts.h"
#include "defences/Ship.h"
#include "defences/ShipDefences.h"
#include "defences/WebShooter.h"
#include "foundation/CurrentLevel.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "monsters/MonsterController.h"
#include "monsters/SpitProjectile.h"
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
  };
  struct Shot {
    platform::GameObject* shot;
    float speed;
    platform::GameObject* victim;
    std::int32_t power;
  };
  int gameOverFail = 0;
  int gettingLose = 0;
  std::vector<Shot> shots;  // in the order they were made, as armed when made
  bool panelUp = false;
};

class DefenceWorld {
 public:
  DefenceWorld() {
    platform::ProgressStore::attach(&store);
    platform::AnimatorLibrary::setFolder(DECKGUARD_SOURCE_DIR "/content/animations");
    platform::SpriteLibrary::loadFolder(DECKGUARD_SOURCE_DIR "/content/art");
    platform::Random::seed(7);
    engine.addSystem<platform::PhysicsSystem>();
    engine.addSystem<platform::AnimationSystem>();
    engine.addSystem<platform::ParticleUpdateSystem>();
    deckguard::screens::registerShipTemplates(engine);
    outcome.fail = [this] { ++calls.gameOverFail; };
    introductions.playerLosing = [this] { ++calls.gettingLose; };
    introductions.panelActive = [this] { return calls.panelUp; };
  }
  ~DefenceWorld() { platform::ProgressStore::attach(nullptr); }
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
  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  Ship& controller() { return *battle().ship; }
  ShipDefences& defences() { return *battle().defences; }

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
    c.setSpeed(1.f);
    c.setHealth(100.f);
    root.AddComponent<platform::CircleCollider2D>(0.3f);
    battle().monsters.emplace_back(c);
    made_.emplace_back(c);
    return c;
  }

  // The monsters of `monster` that have been hurt, in the order they were made, with the
  // health each has lost.
  std::vector<Calls::Hit> hits() const {
    std::vector<Calls::Hit> out;
    for (const platform::Ref<MonsterController>& m : made_) {
      if (m && m->health() < kMonsterHealth) {
        out.push_back({m.get(), static_cast<std::int32_t>(kMonsterHealth - m->health())});
      }
    }
    return out;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void step(double seconds) {
    // As Engine::run: by real time, which goes on while the game clock stands.
    const double end = platform::Time::realtimeSinceStartup + seconds - 1e-9;
    while (platform::Time::realtimeSinceStartup < end) frame();
  }

  platform::KeyValueStore store;
  platform::Engine engine;
  platform::GameObject* camera = nullptr;
  platform::GameObject* ship = nullptr;
  Calls calls;
  fakes::Outcome outcome{battle()};
  fakes::Introductions introductions{battle()};

 private:
  static constexpr float kMonsterHealth = 100.f;

  // One frame; a web shot made in it is recorded as it was armed (it leaves in the next).
  void frame() {
    engine.step(kFrame);
    for (platform::GameObject* o : engine.scene().roots()) {
      if (o->templateName() != deckguard::screens::kWebShotTemplate) continue;
      if (std::ranges::find(seenShots_, platform::Ref<platform::GameObject>(o)) != seenShots_.end()) continue;
      seenShots_.emplace_back(*o);
      const auto* web = o->GetComponent<deckguard::SpitProjectile>();
      calls.shots.push_back({o, web != nullptr ? web->speed : 0.f,
                             web != nullptr ? web->randomSpitPoint.get() : nullptr,
                             web != nullptr ? web->carriedDamage : 0});
    }
  }

  std::vector<platform::Ref<MonsterController>> made_;
  std::vector<platform::Ref<platform::GameObject>> seenShots_;
};

}  // namespace defencetest
