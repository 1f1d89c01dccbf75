// SPDX-License-Identifier: MIT
// The whole campaign headless: `deckguard autoplay --levels 1-80` in-process, from a fresh
// save (the tutorial, every battle, every shop visit by the plain policy, every replay of a
// lost level) with the fixed frame time, seed 1. One iteration is one campaign; the counters
// give the battles played, the simulated game time and how many times faster than real time
// the campaign runs. A campaign that does not end with level 80 won is reported as an error.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AutoplayRunner.h"

namespace {

namespace fs = std::filesystem;

void BM_Campaign(benchmark::State& state) {
  // Headless: no window, no sound device.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path csv = fs::temp_directory_path() / ("deckguard-bench-campaign-" + std::to_string(::getpid()) + ".csv");
  double gameSeconds = 0.0;
  std::size_t battles = 0;
  for (auto _ : state) {
    deckguard::app::AutoplayOptions options;
    options.firstLevel = 1;
    options.lastLevel = static_cast<int>(state.range(0));
    options.seed = 1;
    options.csvFile = csv.string();
    options.maxTime = 1e6;
    deckguard::app::AutoplayRunner runner(options);
    const int code = runner.run();
    if (code != 0) {
      state.SkipWithError("the campaign did not end with its last level won");
      break;
    }
    battles = runner.battles().size();
    gameSeconds = 0.0;
    for (const auto& b : runner.battles()) gameSeconds += b.gameSeconds;
  }
  std::error_code ec;
  fs::remove(csv, ec);
  state.counters["battles"] = static_cast<double>(battles);
  state.counters["game_minutes"] = gameSeconds / 60.0;
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Campaign)->Arg(80)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
