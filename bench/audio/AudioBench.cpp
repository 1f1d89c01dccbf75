// SPDX-License-Identifier: MIT
// What synthesising the game's sound costs at load, and what a frame of sound calls costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

const std::filesystem::path kContent = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content";

// Every sound effect, read and synthesised from its definition.
void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    AudioLibrary::clear();
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(kContent / "sounds")) {
      AudioLibrary::loadFile(e.path(), false);
      benchmark::DoNotOptimize(AudioLibrary::find(e.path().stem().string()));
      ++n;
    }
    state.counters["clips"] = n;
  }
  AudioLibrary::clear();
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

// One piece of music, read and made ready to stream (no samples yet): what a first play waits for.
void BM_RenderMusic(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    AudioLibrary::clear();
    AudioLibrary::loadFile(kContent / "music" / (std::string(name) + ".json"), true);
    benchmark::DoNotOptimize(AudioLibrary::find(name));
  }
  AudioLibrary::clear();
}
BENCHMARK_CAPTURE(BM_RenderMusic, menu_theme, "menu_theme")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMusic, battle_theme, "battle_theme")->Unit(benchmark::kMillisecond);

// One piece of music streamed whole, a device's block at a time, as the feeder renders it:
// the CPU one pass of the piece costs while it plays.
void BM_StreamMusic(benchmark::State& state, const char* name) {
  AudioLibrary::clear();
  AudioLibrary::loadFile(kContent / "music" / (std::string(name) + ".json"), true);
  const ClipStream* stream = AudioLibrary::find(name)->stream();
  std::vector<float> block(4096);
  for (auto _ : state) {
    const std::unique_ptr<ClipStream::Memory> memory = stream->memory();
    for (std::size_t at = 0; at < stream->sampleCount(); at += block.size()) {
      const std::size_t count = std::min(block.size(), stream->sampleCount() - at);
      stream->render(at, std::span(block).first(count), *memory);
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["seconds"] = static_cast<double>(stream->sampleCount()) / AudioClip::kSampleRate;
  AudioLibrary::clear();
}
BENCHMARK_CAPTURE(BM_StreamMusic, menu_theme, "menu_theme")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StreamMusic, battle_theme, "battle_theme")->Unit(benchmark::kMillisecond);

// A busy frame's sound work: 20 one-shots and a frame advance, on the null backend.
void BM_OneShotsPerFrame(benchmark::State& state) {
  Engine engine;
  AudioSystem& audio = engine.addSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
  const AudioClip* clip = AudioLibrary::add("bench_beep", std::vector<float>(2205, 0.1f));
  AudioSource& source = engine.scene().createObject("Speaker").AddComponent<AudioSource>();
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) source.PlayOneShot(clip);
    audio.beginFrame();
    audio.nullBackend()->clearPlays();
  }
  AudioLibrary::clear();
}
BENCHMARK(BM_OneShotsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
