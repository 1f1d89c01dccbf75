// SPDX-License-Identifier: MIT
// What the movies cost: opening one (on the main thread, when play() is called), decoding its
// frames with pictures (a window) and counted only (headless), decoding its whole sound
// track, and the main thread's share of a frame while a movie plays: taking the due frame and
// uploading it to the window's streaming texture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ScreenCover.h"
#include "platform/video/MovieDecoder.h"
#include "platform/video/MoviePlayback.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"

using namespace platform;

namespace {

const std::filesystem::path kMovies = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content" / "movies";
const std::filesystem::path kStory = kMovies / "StartStory.mp4";

void BM_OpenMovie(benchmark::State& state) {
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(MovieDecoder::open(kStory, MovieDecoder::Track::Video, error));
}
BENCHMARK(BM_OpenMovie)->Unit(benchmark::kMillisecond);

// Every frame of the story, per frame; arg 1 with pictures, 0 counted only.
void BM_DecodeStoryFrames(benchmark::State& state) {
  const bool pictures = state.range(0) == 1;
  std::string error;
  int frames = 0;
  for (auto _ : state) {
    auto decoder = MovieDecoder::open(kStory, MovieDecoder::Track::Video, error, !pictures);
    MovieFrame frame;
    if (pictures) frame.allocate(decoder->info().width, decoder->info().height);
    double time = 0.0;
    frames = 0;
    while (decoder->nextFrame(time, pictures ? &frame : nullptr, error)) ++frames;
  }
  state.counters["frames"] = frames;
  // The decoder runs on threads of its own, so the rate is per second of real time.
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeStoryFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeStorySound(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    auto decoder = MovieDecoder::open(kStory, MovieDecoder::Track::Audio, error);
    std::vector<float> samples;
    decoder->readAllAudio(44100, samples, error);
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_DecodeStorySound)->Unit(benchmark::kMillisecond);

// The main thread while the story plays with pictures: one update a 60 Hz frame (taking the
// due frame from the worker, never waiting for it).
void BM_PlaybackUpdate(benchmark::State& state) {
  std::string error;
  auto playback = MoviePlayback::open({.file = kStory, .name = "StartStory.mp4", .keepPictures = true}, error);
  double now = 0.0;
  for (auto _ : state) {
    playback->update(now);
    now += 1.0 / 60.0;
    if (playback->finished()) {
      state.PauseTiming();
      playback = MoviePlayback::open({.file = kStory, .name = "StartStory.mp4", .keepPictures = true}, error);
      now = 0.0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlaybackUpdate)->Unit(benchmark::kMicrosecond);

// Uploading a 1280x720 picture to the streaming texture and drawing it full screen
// (SDL_VIDEODRIVER=offscreen), without presenting.
void BM_UploadAndDrawCover(benchmark::State& state) {
  std::string why;
  auto window = Window::open(
      {.title = "bench", .width = 1280, .height = 720, .hidden = true, .offscreen = true, .vsync = false}, why);
  if (!window) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  WindowRenderer renderer(window->renderer());
  MovieFrame frame;
  frame.allocate(1280, 720);
  CoverPicture picture{.width = 1280,
                       .height = 720,
                       .aspect = 16.f / 9.f,
                       .planes = {frame.planes[0].data(), frame.planes[1].data(), frame.planes[2].data()},
                       .pitches = frame.pitches};
  for (auto _ : state) {
    picture.version = ScreenCover::nextVersion();  // a new frame each time
    renderer.drawCover(picture);
    SDL_RenderFlush(&window->renderer());
  }
}
BENCHMARK(BM_UploadAndDrawCover)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
