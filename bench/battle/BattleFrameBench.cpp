// SPDX-License-Identifier: MIT
// One frame of game logic in a crowded battle: 50 to 800 monsters of the game's walking
// kinds, built from their real templates, walking the five lanes, and 100 of the player's
// projectiles of every kind in flight toward the field (small-arms bullets, shotgun loads,
// flames, electric bolts and rockets with their smoke), hitting in their areas as they pass
// the target. The whole engine frame runs headless (input, physics, routines, animation,
// tweens, paths, particles, null audio); drawing is not included.
//
// Between timed frames, with the clock paused, monsters that reached the ship's end of the
// field walk in again from the right and the projectiles that hit are replaced, so every
// frame measures the same crowd. Monsters are given health they cannot lose, so none dies.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/BattleState.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "projectiles/Projectile.h"
#include "projectiles/ProjectileLauncher.h"
#include "screens/GameScreen.h"
#include "screens/ProjectileTemplates.h"
#include "screens/Screens.h"

namespace {

using deckguard::MonsterController;
using deckguard::Projectile;
using platform::GameObject;
using platform::Ref;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLanes[] = {0.f, -0.76f, -1.4f, -2.1f, -2.73f};
// Monsters stand in each lane kGap apart, as a wave's crowd does; a bigger crowd reaches
// further to the right, off the screen, and walks in from there.
constexpr float kLeaveX = -3.5f;  // where they are sent back, before the ship's end point
constexpr float kFirstX = kLeaveX + 0.5f;
constexpr float kGap = 0.2875f;
constexpr float kEndX = -4.3f;
constexpr float kUnbreakable = 1e9f;
constexpr Vec3 kTarget{2.5f, -1.4f, 0.f};  // the shared target point, in the middle lane
// The mix of weapons in flight: (weapon name, how many of the 100).
const std::vector<std::pair<const char*, int>> kMix = {
    {"Uzi", 20},          {"M16", 15},          {"MachineGun", 15},      {"ShotGun", 8},
    {"DoubleShotGun", 7}, {"Flamethrower", 20}, {"ElectricShocker", 10}, {"RPG", 5},
};

// The row of five a monster's index falls in.
constexpr int rowOf(int index) { return index / 5; }

class Battle {
 public:
  // The monsters stand in rows of five: the last row's place is where they enter.
  Battle(int monsters, int projectiles) : enterX_(kFirstX + static_cast<float>(rowOf(monsters)) * kGap) {
    platform::ProgressStore::attach(&store_);
    platform::Log::setMinimumLevel(platform::LogLevel::Error);
    platform::Random::seed(1);
    deckguard::screens::installSystems(engine_, {.headless = true});
    deckguard::screens::registerContent(engine_);
    std::string error;
    const deckguard::screens::GameContent* game = deckguard::screens::GameScreen::content(error);
    if (game == nullptr) {
      platform::Log::error("bench_battle: {}", error);
      return;
    }
    for (const auto& info : game->monsters.all()) {
      if (info.flyingMonster || MonsterController::isStandingSpider(info.monsterType) ||
          MonsterController::isBoss(info.monsterType) ||
          info.monsterType == MonsterController::MonsterTypes::Tutorial) {
        continue;
      }
      kinds_.push_back(info.templateName);
    }

    platform::Scene& scene = engine_.scene();
    {
      platform::Scene::BuildScope scope(scene);
      scene.createObject("BattleState").AddComponent<deckguard::BattleState>();
      scene.createObject("CoinCounter").AddComponent<deckguard::CoinCounter>();
      deckguard::SoundManager::create(scene);
      end_ = &scene.createObject("EndPoint").transform();
      end_->setPosition({kEndX, 0.f, 0.f});
      GameObject& gun = scene.createObject("Gun");
      gun.transform().setPosition({-6.5f, 0.6f, 0.f});
      GameObject& point = scene.createObject("FirePoint", &gun);
      point.transform().setLocalPosition({0.5f, 0.f, 0.f});
      spawn_ = &deckguard::screens::ProjectileTemplates::addProjectileLauncher(gun, point);
      const Vec3 d = kTarget - point.transform().position();
      point.transform().setEulerZ(std::atan2(d.y, d.x) * platform::kRadToDeg);
    }
    for (int i = 0; i < monsters; ++i) addMonster(i);
    for (const auto& [gun, count] : kMix) {
      for (int i = 0; i < count * projectiles / 100; ++i) flying_.push_back({gun, {}});
    }
    battle().shotTarget = kTarget;
    // Let everything start and the first projectiles settle into flight.
    for (int i = 0; i < 30; ++i) {
      refill();
      engine_.step(kFrame);
    }
  }
  ~Battle() { platform::ProgressStore::attach(nullptr); }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // Kept out of line so that `valgrind --tool=callgrind --toggle-collect='*Battle::frame*'`
  // counts the timed frames alone, without the set-up's.
  [[gnu::noinline]] void frame() { engine_.step(kFrame); }

  // Sends monsters that reached the ship's end back to the right, and replaces projectiles
  // that have hit.
  void refill() {
    for (Ref<GameObject>& m : monsters_) {
      if (m && m->transform().position().x < kLeaveX) {
        const Vec3 p = m->transform().position();
        m->transform().setPosition({enterX_, p.y, p.z});
      }
    }
    for (auto& [gun, projectile] : flying_) {
      if (projectile && !projectile->destroyPending()) continue;
      spawn_->SpawnBullet(kSpread, gun, kDamage);
      projectile = spawn_->lastProjectile;
    }
  }

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine_.scene()); }
  int areaHits() { return battle().state != nullptr ? battle().state->bulletID : 0; }
  int liveProjectiles() const {
    int n = 0;
    for (const auto& f : flying_) n += f.second && !f.second->destroyPending() ? 1 : 0;
    return n;
  }
  std::size_t liveMonsters() { return battle().monsters.size(); }

 private:
  static constexpr float kSpread = 4.f;
  static constexpr int kDamage = 5;

  void addMonster(int i) {
    if (kinds_.empty()) return;
    const std::string& kind = kinds_[static_cast<std::size_t>(i) % kinds_.size()];
    const float lane = kLanes[i % 5];
    const float x = kFirstX + static_cast<float>(rowOf(i)) * kGap;
    GameObject& o = engine_.Instantiate(kind, {x, lane, 0.f});
    auto* c = o.GetComponent<MonsterController>();
    if (c == nullptr) return;
    c->setHealth(kUnbreakable);
    c->EndPoint(end_);
    c->setSortingLayer("MonsterLayer" + std::to_string(i % 5 + 1), c->sortingOrder());
    // Monsters are hit through a trigger tagged "Monster"; give one to a template that has
    // none yet, sized like a walker.
    if (o.GetComponentInChildren<platform::Collider2D>() == nullptr) {
      auto& trigger = o.AddComponent<platform::CircleCollider2D>(kMonsterRadius);
      trigger.setOffset({0.f, kMonsterRadius});
      trigger.setIsTrigger(true);
    }
    battle().monsters.emplace_back(c);
    monsters_.emplace_back(o);
  }

  static constexpr float kMonsterRadius = 0.45f;

  float enterX_;  // where monsters walk in again
  platform::KeyValueStore store_;
  platform::Engine engine_;
  std::vector<std::string> kinds_;
  platform::Transform* end_ = nullptr;
  deckguard::ProjectileLauncher* spawn_ = nullptr;
  std::vector<Ref<GameObject>> monsters_;
  std::vector<std::pair<const char*, Ref<GameObject>>> flying_;
};

void runBattle(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double projectiles = 0.0;
  const int hitsBefore = battle.areaHits();
  for (auto _ : state) {
    battle.frame();
    state.PauseTiming();
    projectiles += battle.liveProjectiles();
    battle.refill();
    state.ResumeTiming();
  }
  state.counters["monsters"] = static_cast<double>(battle.liveMonsters());
  state.counters["projectiles"] = projectiles / static_cast<double>(state.iterations());
  // Area hits per frame (each damages every monster in its circle): a real battle fires at
  // most about 12 shots a second, a fifth of a hit per frame; this crowd makes far more.
  state.counters["hits"] =
      static_cast<double>(battle.areaHits() - hitsBefore) / static_cast<double>(state.iterations());
}

}  // namespace

// Arguments: monsters, projectiles.
BENCHMARK(runBattle)
    ->Name("BM_BattleFrame")
    ->Args({50, 100})
    ->Args({100, 100})
    ->Args({200, 100})
    ->Args({400, 100})
    ->Args({800, 100})
    ->Args({200, 0})
    ->Args({0, 100})
    ->Unit(benchmark::kMillisecond);
