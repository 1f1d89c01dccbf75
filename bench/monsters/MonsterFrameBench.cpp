// SPDX-License-Identifier: MIT
// The monsters' share of a frame: 200 monsters of every walking, pacing, standing and
// flying kind, built from their real templates, on the five lanes of a headless battle (the
// spawner's points, a ship that does not sink). One benchmark step is one whole engine
// frame (their Updates, routines, state machines, path followers, ripples, the physics of
// their triggers, null audio); a second one times the 200 monsters' own per-frame steps
// (MonsterController::Update) alone, with the rest of each frame run untimed.
//
// Monsters have health they cannot lose; those that reach the ship's end of the field are
// sent back to the right between timed frames, so every frame measures the same crowd.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "defences/Ship.h"
#include "foundation/ProgressKeys.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "screens/Screens.h"

namespace {

using deckguard::MonsterController;
using Types = MonsterController::MonsterTypes;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLanes[] = {0.f, -0.76f, -1.4f, -2.1f, -2.73f};
constexpr float kEnterX = 8.5f;
constexpr float kLeaveX = -3.5f;
constexpr float kEndX = -4.3f;
constexpr float kUnbreakable = 1e9f;
// The crowd: every kind but the two kinds that stop on their own (the tutorial crocodile
// and the hedgehog, which blows itself up).
const Types kCrowd[] = {Types::Default,      Types::Crocodile,      Types::Snail,          Types::Snail_NoShell,
                        Types::Wasper,       Types::Scorpian,       Types::BossScorpian,   Types::FemaleBale,
                        Types::MaleBale,     Types::MushroomSleepy, Types::MushroomBubbly, Types::BossMushTree,
                        Types::ElectricEye,  Types::Dragon,         Types::SpiderTwins,    Types::SpiderWeber,
                        Types::SpiderDoctor, Types::BossSpiderMama};

class Crowd {
 public:
  explicit Crowd(int count) {
    platform::ProgressStore::attach(&store_);
    platform::Log::setMinimumLevel(platform::LogLevel::Error);
    platform::ProgressStore::SetInt(deckguard::keys::TuT, 1);
    platform::ProgressStore::SetInt(deckguard::keys::DynamiteTutorial, 1);
    platform::Random::seed(3);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    platform::Scene& scene = engine.scene();
    {
      platform::Scene::BuildScope scope(scene);
      scene.createObject("StartPoints").setTag("StartPoints");
      std::vector<platform::Transform*> tnf;
      for (int i = 0; i < 3; ++i) {
        auto& t = scene.createObject("TnF" + std::to_string(i));
        t.transform().setPosition({4.f - 3.f * static_cast<float>(i), -1.4f, 0.f});
        tnf.push_back(&t.transform());
      }
      for (const float y : kLanes) {
        auto& e = scene.createObject("End");
        e.transform().setPosition({kEndX, y, 0.f});
        ends_.push_back(&e.transform());
      }
      scene.createObject("Ship").AddComponent<deckguard::Ship>().health = kUnbreakable;
      scene.createObject("Spawner").AddComponent<deckguard::WaveSpawner>();
      deckguard::BattleContext::of(scene).field.toAndFroPoints = tnf;
    }
    for (int i = 0; i < count; ++i) {
      const Types kind = kCrowd[static_cast<std::size_t>(i) % std::size(kCrowd)];
      const std::size_t lane = static_cast<std::size_t>(i) % std::size(kLanes);
      const float x = kEnterX - 10.f * static_cast<float>(i) / static_cast<float>(count);
      auto& o = platform::Instantiate(std::string(MonsterController::monsterTypeName(kind)), {x, kLanes[lane], 0.f});
      auto& m = *o.GetComponent<MonsterController>();
      m.setHealth(kUnbreakable);
      m.setSortingLayer("MonsterLayer" + std::to_string(lane + 1), m.sortingOrder());
      m.EndPoint(ends_[lane]);
      deckguard::BattleContext::of(engine.scene()).monsters.emplace_back(m);
      monsters_.push_back(&m);
    }
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
  }
  ~Crowd() { platform::ProgressStore::attach(nullptr); }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  void recycle() {
    for (MonsterController* m : monsters_) {
      if (m->flyingMonster || m->transform().position().x > kLeaveX) continue;
      const platform::Vec3 at = m->transform().position();
      m->transform().setPosition({kEnterX, at.y, 0.f});
      // A freeze ends its attack; thawed, it walks in again and attacks on arrival.
      m->FreezeMe();
      m->UnFreezeMe();
    }
  }

  platform::Engine engine;
  std::vector<MonsterController*> monsters_;

 private:
  platform::KeyValueStore store_;
  std::vector<platform::Transform*> ends_;
};

void BM_MonsterFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.engine.step(kFrame);
    state.PauseTiming();
    crowd.recycle();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(crowd.monsters_.size()) + " monsters, whole frame");
}
BENCHMARK(BM_MonsterFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MonsterUpdates(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (MonsterController* m : crowd.monsters_) m->Update();
    state.PauseTiming();
    crowd.engine.step(kFrame);  // routines, animation and the rest, untimed
    crowd.recycle();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(crowd.monsters_.size()) + " monsters, their Updates");
}
BENCHMARK(BM_MonsterUpdates)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
