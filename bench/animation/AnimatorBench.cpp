// SPDX-License-Identifier: MIT
// One frame of the AnimationSystem with a busy battle's worth of animated rigs: 200 Animators,
// each writing 6 parts with 3 curves apiece (position, rotation, colour) from a looping clip
// with an event per pass. Reports the median of the repetitions.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

// Times the animation system's own pass over the rigs and leaves out the rest of the engine frame.
// The controller is written as JSON, parsed once and shared by all the rigs, which differ only in
// their names and where in the clip they start. All of that happens before the timed loop, which
// does nothing but call animate with a fixed frame time.
constexpr int kAnimators = 200;
constexpr int kParts = 6;
constexpr float kFrame = 1.f / 60.f;

// The paths Part0 to Part5 match the names of the child objects made in the benchmark, so change
// both together.
std::string rigController() {
  std::string curves;
  for (int p = 0; p < kParts; ++p) {
    // The comma goes before every group but the first, so the joined text is a valid JSON list.
    // Each curve ends on its starting value, as the rotation does with -10, 10, -10, so the loop
    // has no jump.
    curves += fmt::format(
        R"({}{{"path": "Part{}", "property": "position", "keys": [[0, [0, 0]], [0.5, [0.1, 0.2]], [1, [0, 0]]]}},
      {{"path": "Part{}", "property": "rotation", "keys": [[0, -10], [0.5, 10], [1, -10]]}},
      {{"path": "Part{}", "property": "color", "keys": [[0, [1, 1, 1, 1]], [0.5, [1, 0.5, 0.5, 1]], [1, [1, 1, 1, 1]]]}})",
        p == 0 ? "" : ",", p, p, p);
  }
  // The curves go in as an argument, so their braces are not read as format fields.
  return fmt::format(R"({{
    "parameters": {{"Die": "trigger"}},
    "states": {{
      "Walk": {{"clip": {{"length": 1, "loop": true, "curves": [{}], "events": [{{"time": 0.5, "function": "Step"}}]}},
               "transitions": [{{"to": "Death", "conditions": [["Die"]]}}]}},
      "Death": {{"clip": {{"length": 1}}}}
    }},
    "anyState": [],
    "defaultState": "Walk"}})",
                     curves);
}

void BM_AnimateOneFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::Error);
  Engine engine;
  auto& system = engine.addSystem<AnimationSystem>();
  auto loaded = AnimatorController::parse(rigController(), "bench.json");
  if (!loaded) {
    state.SkipWithError(loaded.errors.front().c_str());
    return;
  }
  int steps = 0;
  for (int i = 0; i < kAnimators; ++i) {
    GameObject& monster = engine.scene().createObject(fmt::format("Monster{}", i));
    for (int p = 0; p < kParts; ++p) {
      engine.scene().createObject(fmt::format("Part{}", p), &monster).AddComponent<SpriteRenderer>();
    }
    AnimationEventReceiver::of(monster).bind("Step", [&steps] { ++steps; });
    auto& animator = monster.AddComponent<Animator>();
    animator.setController(loaded.controller.get());
    // Rig 50 starts at 50 / 200 = 0.25. With the starts spread over the pass, the event at 0.5
    // reaches a few rigs per frame instead of all 200 at once.
    animator.Play("Walk", static_cast<float>(i) / kAnimators);  // spread the phases
  }
  for (auto _ : state) {
    system.animate(kFrame, kFrame);
  }
  benchmark::DoNotOptimize(steps);
  state.counters["animators"] = kAnimators;
  state.counters["curves"] = kAnimators * kParts * 3;
}
BENCHMARK(BM_AnimateOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
