// SPDX-License-Identifier: MIT
// A small headless battlefield for the spawner's tests: an engine, a "StartPoints" tree of
// start points (two per lane), to-and-fro points, spider points, flying points with paths,
// and monster templates that carry only what the spawner touches (the controller, ripples,
// the picture's first sprite, a path follower for flyers).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/SpawnPoint.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "foundation/CurrentLevel.h"
#include "foundation/Services.h"
#include "foundation/Wave.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/path/PathFollower.h"
#include "platform/path/PathSystem.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Slider.h"

namespace battletest {

using deckguard::Monster;
using deckguard::MonsterController;
using deckguard::SpawnPoint;
using deckguard::Wave;
using deckguard::WaveSpawner;
using Types = MonsterController::MonsterTypes;

// inline gives the constant one definition shared by the test files that include this header.
inline constexpr double kFrame = 1.0 / 60.0;

// Derives the name and the id from the type, so the monster's name equals the template name that
// registerMonster uses. A type with the value 3 gets the id "3".
inline Monster entry(Types type, int count, float rate, bool flying = false) {
  Monster m;
  m.monster = std::string(MonsterController::monsterTypeName(type));
  m.monsterType = type;
  m.uniqueID = std::to_string(static_cast<int>(type));
  m.monsterCount = count;
  m.monsterRate = rate;
  // The caller sets this flag; it isn't derived from the type. The kinds that registerMonster
  // builds as flyers need it passed as true.
  m.isFlyingMonster = flying;
  return m;
}

inline Wave wave(float typeRate, std::vector<Monster> entries) {
  Wave w;
  w.monsterTypeRate = typeRate;
  w.monstersType = std::move(entries);
  return w;
}

// The constructor lays out the field and registers the templates, makeSpawner then adds the
// spawner and hands it the points, and the stepping functions let it work. Templates count their
// instances in createdByType, so a test can compare what was spawned with what is still alive.
class BattleWorld {
 public:
  // Lane of start point i (1-based, two per lane): 1, 1, 2, 2, 3, 3, 4, 4, 5, 5.
  static int laneOfStartPoint(std::size_t i) { return static_cast<int>((i + 1) / 2); }

  // Names in layers replace the default sorting layers from the first start point on. With two
  // names, points 1 and 2 take them, and point 3 falls back to "MonsterLayer2", since (3 + 1) / 2
  // is 2.
  explicit BattleWorld(int startPointCount = 10, std::vector<std::string> layers = {}) {
    platform::ProgressStore::attach(&store);
    engine.addSystem<platform::PathSystem>();
    // Registers a template for each value from 0 up to the type count. The kinds have to be
    // numbered without gaps from zero, because createdByType is indexed by the same values.
    for (int t = 0; t < MonsterController::kMonsterTypeCount; ++t) registerMonster(static_cast<Types>(t));

    platform::Scene& scene = engine.scene();
    platform::Scene::BuildScope scope(scene);
    auto& container = scene.createObject("StartPoints");
    container.setTag("StartPoints");
    for (int i = 1; i <= startPointCount; ++i) {
      // The end points are created outside the container, so the children of "StartPoints" are
      // start points and nothing else.
      auto& end = scene.createObject("End" + std::to_string(i));
      end.transform().setPosition({-5.f, -0.7f * static_cast<float>(i), 0.f});
      auto& p = scene.createObject("Start" + std::to_string(i), &container);
      // Start and end share a height, so a lane runs level from x = 9 to x = -5; the next point
      // lies 0.7 lower.
      p.transform().setPosition({9.f, -0.7f * static_cast<float>(i), 0.f});
      auto& sp = p.AddComponent<SpawnPoint>();
      sp.sortingLayerName = static_cast<std::size_t>(i) <= layers.size()
                                ? layers[static_cast<std::size_t>(i) - 1]
                                : "MonsterLayer" + std::to_string(laneOfStartPoint(static_cast<std::size_t>(i)));
      sp.endPointForThisStartPoint = &end.transform();
    }
    for (int i = 0; i < 3; ++i) {
      auto& t = scene.createObject("TnF" + std::to_string(i));
      t.transform().setPosition({-3.f + static_cast<float>(i), 0.f, 0.f});
      // The points are only collected here. They reach the battle's field in makeSpawner, so a
      // world without a spawner leaves those lists untouched.
      tnf.push_back(&t.transform());
    }
    for (int i = 0; i < 4; ++i) {
      auto& s = scene.createObject("Spider" + std::to_string(i));
      s.transform().setPosition({2.f + static_cast<float>(i), 2.f, 0.f});
      // Spider points carry a SpawnPoint but, unlike the start points, get no end point and no
      // layer name.
      s.AddComponent<SpawnPoint>();
      spiders.push_back(&s.transform());
    }
    for (int i = 0; i < 2; ++i) {
      auto& f = scene.createObject("Flying" + std::to_string(i));
      f.transform().setPosition({10.f, 3.f + static_cast<float>(i), 0.f});
      // The path is a child of its flying point, so the two can be found together from the
      // transform kept in flying.
      auto& path = scene.createObject("Path", &f);
      auto& wp = path.AddComponent<platform::WaypointPath>();
      wp.entry = platform::Vec2{-1.f, 0.f};
      wp.points = {{-4.f, 0.f}, {-8.f, 1.f}};
      flying.push_back(&f.transform());
    }
    auto& bar = scene.createObject("WaveBar");
    waveBar = &bar.AddComponent<platform::Slider>();
    waveBar->interactable = false;
  }

  // Detaches the store before the members go, because ProgressStore is static and would otherwise
  // keep the address of a destroyed object.
  ~BattleWorld() { platform::ProgressStore::attach(nullptr); }
  // The registered templates capture this and the store is attached by address, so a copy would go
  // on counting into and writing to the original.
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  // The spawner with the battle screen's own waves (a new player keeps them).
  WaveSpawner& makeSpawner(std::vector<Wave> waves) {
    platform::Scene& scene = engine.scene();
    // Stays open until the function returns, so the waves, the field's points and the wave bar are
    // set within the same scope that creates the spawner.
    platform::Scene::BuildScope scope(scene);
    auto& o = scene.createObject("Spawner");
    auto& s = o.AddComponent<WaveSpawner>();
    s.Waves = std::move(waves);
    battle().field.toAndFroPoints = tnf;
    battle().field.spiderPoints = spiders;
    battle().field.flyingPoints = flying;
    s.waveBar = waveBar;
    // Points at the latest spawner. A second call adds another one to the scene without removing
    // the first.
    spawner = &s;
    return s;
  }

  void step(double seconds) { engine.run(seconds, kFrame); }
  // Counts whole frames, for tests in which a duration in seconds could round to one frame more or
  // less.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Steps until `done` holds or `limit` seconds pass; returns the game time it took.
  template <class F>
  double stepUntil(F done, double limit = 60.0) {
    // Time is measured on the game clock, so the limit only works while that clock runs; with
    // timeScale at 0 the loop would depend on done alone.
    const double start = platform::Time::time;
    while (!done() && platform::Time::time - start < limit) engine.step(kFrame);
    // Reaching the limit isn't reported separately. A caller that must tell the two apart compares
    // the result with its limit or checks the condition again.
    return platform::Time::time - start;
  }

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }
  std::size_t live() { return battle().monsters.size(); }
  // Kills every live monster the way a death ends: it leaves the list and is destroyed.
  void killAll() {
    // Works on a copy, because each death takes a monster off the battle's list and would disturb
    // a loop running over the list itself.
    const auto list = battle().monsters;
    for (const auto& m : list) {
      // An entry may have become empty by the time its turn comes, so it is tested before use.
      if (m) m->DestroyMonster();
    }
  }
  // Counts the monsters ever built from the template. The number doesn't fall when they die; live
  // gives the current ones.
  int created(Types type) const { return createdByType[static_cast<std::size_t>(type)]; }

  // Comes before the engine so that it is destroyed after it and is still there while the scene is
  // taken down.
  platform::KeyValueStore store;
  platform::Engine engine;
  WaveSpawner* spawner = nullptr;
  platform::Slider* waveBar = nullptr;
  std::vector<platform::Transform*> tnf, spiders, flying;
  std::array<int, MonsterController::kMonsterTypeCount> createdByType{};

 private:
  void registerMonster(Types type) {
    const std::string name{MonsterController::monsterTypeName(type)};
    // The template runs long after this function has returned, so type and name are captured by
    // value. The captured this gives it access to the counters and ties the template to the
    // lifetime of this world.
    engine.registerTemplate(name, [this, type, name](platform::Scene& scene) -> platform::GameObject& {
      auto& root = scene.createObject(name);
      root.setTag("Monster");
      auto& c = root.AddComponent<MonsterController>();
      c.monsterType = type;
      c.setSpeed(1.f);
      c.setHealth(100.f);
      auto& picture = scene.createObject("Picture", &root);
      auto& body = scene.createObject("Body", &picture);
      // With the default ten start points the lanes use layers 1 to 5. Starting on layer 6 lets a
      // test see that the spawner really moved the picture to its lane's layer.
      body.AddComponent<platform::SpriteRenderer>().setSortingLayer("MonsterLayer6");
      c.monsterSprite = &picture;
      auto& moving = scene.createObject("MovingRipples", &root);
      c.movingRippleFront = &scene.createObject("Front", &moving);
      c.movingRippleFront->AddComponent<platform::SpriteRenderer>();
      c.movingRipples = &moving;
      auto& death = scene.createObject("DeathRipple", &root);
      c.deathRippleFront = &scene.createObject("DeathFront", &death);
      c.deathRippleFront->AddComponent<platform::SpriteRenderer>();
      c.deathRippleBack = &scene.createObject("DeathBack", &death);
      c.deathRippleBack->AddComponent<platform::SpriteRenderer>();
      c.deathRipple = &death;
      // These three kinds get the flying flag and a path follower; the others have no follower, so
      // a flying entry needs one of these types.
      if (type == Types::Wasper || type == Types::Dragon || type == Types::ElectricEye) {
        c.flyingMonster = true;
        root.AddComponent<platform::PathFollower>().speed = 2.f;
      }
      // Counted once the monster is complete, for each instance built from the template.
      ++createdByType[static_cast<std::size_t>(type)];
      return root;
    });
  }
};

}  // namespace battletest
