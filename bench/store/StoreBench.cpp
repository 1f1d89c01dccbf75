// SPDX-License-Identifier: MIT
// The store's costs in a played game's size (300 keys): one flush of one changed key, which
// the game does after nearly every purchase, shot count or setting; and opening the store,
// which start-up waits for.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreKey.h"

namespace {

// Both benchmarks create a temporary folder and fill a store's progress table before their loops,
// so the setup is not timed. One loop then changes a key and flushes it, and the other reopens the
// filled store. The folder object is declared before any store, so it is destroyed, and the folder
// deleted, after the store is gone.
constexpr int kKeys = 300;

class BenchDir {
 public:
  BenchDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string; if it fails, the path
    // stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "deckguard-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void fill(platform::KeyValueStore& store) {
  for (int i = 0; i < kKeys; ++i) {
    // The remainder spreads the value types evenly: 300 keys give 75 of each, and i = 5 sets a
    // float.
    switch (i % 4) {
      case 0:
        store.SetInt(platform::storeKey("Weapon", i, "Ammo"), i);
        break;
      case 1:
        store.SetFloat(platform::storeKey("Volume", i), 0.5f);
        break;
      case 2:
        store.SetBool(platform::storeKey("Seen", i), true);
        break;
      default:
        store.SetString(platform::storeKey("Name", i), "a value of some length");
        break;
    }
  }
  store.Flush();
}

void BM_FlushOneChangedKey(benchmark::State& state) {
  BenchDir dir;
  platform::StoreFile file(dir.path());
  fill(file.progress());
  int n = 0;
  for (auto _ : state) {
    // The counter gives a different value each time, so every flush has a real change to write.
    file.progress().SetInt("Coins", ++n);
    if (!file.progress().Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenAndLoad300Keys(benchmark::State& state) {
  BenchDir dir;
  {
    // The inner scope destroys this store before timing starts, so the loop opens what was
    // flushed.
    platform::StoreFile file(dir.path());
    fill(file.progress());
  }
  for (auto _ : state) {
    platform::StoreFile file(dir.path());
    benchmark::DoNotOptimize(file.progress().values().size());
  }
}
BENCHMARK(BM_OpenAndLoad300Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
