// SPDX-License-Identifier: MIT
// One physics fixed step of a busy battle: 300 trigger objects walking by their transforms
// through lane bands and a few zones, and 50 area hits (circle overlaps). Target: ≤ 0.5 ms.
// Run with --benchmark_repetitions=N for the median.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;

namespace {

// Battle builds the field once, then offers the work of a fixed step as three calls: walk moves
// the transforms, areaHits runs the circle queries and physicsStep lets physics take in the new
// positions. The first benchmark times all three in that order, and the other two time parts of
// it. Walkers that leave on the left come back on the right, so the crowd keeps its size however
// many iterations run.
constexpr int kWalkers = 300;
constexpr int kLanes = 5;
constexpr int kZones = 4;
constexpr int kAreaHits = 50;
constexpr float kFieldLeft = -8.f;
constexpr float kFieldWidth = 16.f;
constexpr float kLaneHeight = 1.2f;
// The speed given here holds for a fixed step of 0.02 s, which is 50 steps a second.
constexpr float kWalkPerStep = 0.02f;  // 1 unit per second
constexpr float kHitRadius = 1.f;
constexpr int kMonsterLayer = 8;

// Gives each walker an enter handler, so that the step also has callbacks to deliver.
struct EnterCounter : Component {
  int enters = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

class Battle {
 public:
  Battle() {
    for (int lane = 0; lane < kLanes; ++lane) {
      GameObject& band = engine_.scene().createObject("Wave");
      // Lanes are spaced by the height of a band, so the bands meet edge to edge: lane 0 covers y
      // from -3.6 to -2.4, lane 1 from -2.4 to -1.2.
      band.transform().setPosition(Vec2{0.f, laneY(lane)});
      band.AddComponent<BoxCollider2D>(Vec2{kFieldWidth, kLaneHeight}).setIsTrigger(true);
    }
    for (int z = 0; z < kZones; ++z) {
      GameObject& zone = engine_.scene().createObject("Tar");
      // The zones stand at x = -5, -1.5, 2 and 5.5, in lanes 0 to 3.
      zone.transform().setPosition(Vec2{kFieldLeft + 3.f + 3.5f * static_cast<float>(z), laneY(z % kLanes)});
      zone.AddComponent<BoxCollider2D>(Vec2{1.5f, 1.f}).setIsTrigger(true);
    }
    for (int i = 0; i < kWalkers; ++i) {
      GameObject& m = engine_.scene().createObject("Monster");
      m.setLayer(kMonsterLayer);
      m.setTag("Monster");
      // Walkers take the lanes in turn, so neighbours in a lane are five indices apart: 16 * 5 /
      // 300, about 0.27 units. With a radius of 0.3 their circles overlap.
      m.transform().setPosition(Vec2{kFieldLeft + kFieldWidth * static_cast<float>(i) / kWalkers, laneY(i % kLanes)});
      m.AddComponent<EnterCounter>();
      m.AddComponent<CircleCollider2D>(0.3f).setIsTrigger(true);
      walkers_.push_back(&m.transform());
    }
    // An untimed first step takes in the overlaps present from the start.
    physics_.fixedStep(Time::fixedDeltaTime);
  }

  void walk() {
    for (Transform* t : walkers_) {
      Vec3 p = t->position();
      p.x -= kWalkPerStep;
      // Adding the width instead of setting a fixed x keeps the overshoot, and so the spacing:
      // -8.01 becomes 7.99.
      if (p.x < kFieldLeft) p.x += kFieldWidth;
      t->setPosition(p);
    }
  }
  void areaHits() {
    for (int h = 0; h < kAreaHits; ++h) {
      const Vec2 at{kFieldLeft + kFieldWidth * static_cast<float>(h) / kAreaHits, laneY(h % kLanes)};
      found_ = Physics2D::OverlapCircleAll(at, kHitRadius, Physics2D::layerBit(kMonsterLayer));
      hits_ += found_.size();
    }
  }
  void physicsStep() { physics_.fixedStep(Time::fixedDeltaTime); }

  std::size_t hits() const { return hits_; }
  std::size_t overlaps() const { return physics_.overlapCount(); }

 private:
  static float laneY(int lane) { return -3.f + kLaneHeight * static_cast<float>(lane); }

  Engine engine_;
  // Must stay below engine_, because members are initialised in the order they are declared.
  PhysicsSystem& physics_ = engine_.addSystem<PhysicsSystem>();
  std::vector<Transform*> walkers_;
  std::vector<Collider2D*> found_;
  std::size_t hits_ = 0;
};

// The target: everything one fixed step of the battle asks of physics.
void BM_FixedStep300Triggers50Overlaps(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.walk();
    battle.areaHits();
    battle.physicsStep();
  }
  // The constructor makes no area hits, so the total comes from the timed loop alone.
  state.counters["overlapsPerHit"] =
      static_cast<double>(battle.hits()) / static_cast<double>(state.iterations() * kAreaHits);
  state.counters["triggerPairs"] = static_cast<double>(battle.overlaps());
}

// Its parts: the step with its trigger pass, and the 50 area hits on a still field.
void BM_StepOnly300Triggers(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.walk();
    battle.physicsStep();
  }
}

void BM_AreaHitsOnly50(benchmark::State& state) {
  Battle battle;
  // Nobody walks here, so every pass repeats the same 50 queries.
  for (auto _ : state) battle.areaHits();
}

}  // namespace

BENCHMARK(BM_FixedStep300Triggers50Overlaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOnly300Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaHitsOnly50)->Unit(benchmark::kMicrosecond);
