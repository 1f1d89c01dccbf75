// SPDX-License-Identifier: MIT
// The per-frame cost of particle effects: stepping and drawing a busy battle's worth of
// particles (ten effects of 100 particles each).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/render/DrawList.h"

using namespace platform;

namespace {

// Times the two halves of a particle effect's frame apart: advancing the particles and submitting
// them to a draw list. Both benchmarks build the same Field, which runs its effects until they are
// full before timing starts. The first keeps the particles moving, while the second submits the
// same still particles on every pass.
constexpr int kEffects = 10;
constexpr int kParticlesEach = 100;
constexpr float kFrame = 1.f / 60.f;

// At 200 particles a second, each living 0.75 s on average, about 150 would be alive at once. That
// is above the cap of 100, which keeps the pools near full.
ParticleSettings busyEffect() {
  return {.maxParticles = kParticlesEach,
          .rateOverTime = 200.f,
          .startLifetime = {0.5f, 1.f},
          .startSpeed = {1.f, 3.f},
          .startSize = {0.1f, 0.3f},
          .angularVelocity = {-90.f, 90.f},
          .spread = 60.f,
          .gravity = {0.f, -4.f},
          .sizeOverLifetime = {.keys = {{0.f, 1.f}, {1.f, 0.f}}},
          .endColor = {1.f, 1.f, 1.f, 0.f}};
}

struct Field {
  Field() {
    engine.addSystem<ParticleUpdateSystem>();
    for (int i = 0; i < kEffects; ++i) {
      effects.push_back(&engine.scene().createObject("effect").AddComponent<ParticleSystem>(busyEffect()));
    }
    // 120 steps of 1/60 s make 2 s, twice the longest lifetime.
    for (int i = 0; i < 120; ++i) step();  // fill the pools
  }
  void step() {
    for (ParticleSystem* e : effects) e->advance(kFrame);
  }
  Engine engine;
  std::vector<ParticleSystem*> effects;
};

void BM_StepThousandParticles(benchmark::State& state) {
  Field field;
  for (auto _ : state) field.step();
  int alive = 0;
  for (const ParticleSystem* e : field.effects) alive += e->particleCount();
  state.counters["particles"] = alive;
}
BENCHMARK(BM_StepThousandParticles);

void BM_SubmitThousandParticles(benchmark::State& state) {
  Field field;
  DrawList list;
  for (auto _ : state) {
    // Without this the items of earlier passes would pile up, and both the cost and the count
    // below would grow.
    list.clear();
    for (const ParticleSystem* e : field.effects) e->submit(list);
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_SubmitThousandParticles);

}  // namespace
