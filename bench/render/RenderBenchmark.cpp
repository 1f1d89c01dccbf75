// SPDX-License-Identifier: MIT
// A busy battle frame at 1280x720, built from the game's own art and rigs: the backdrop, the
// ship with every defence shown, the player, 40 snails over five lanes with their heads and
// eye stalks turning, falling coins, and the HUD with its labels; about 400 sprites on every
// sorting layer. A frame is what the window does at phase (9): collect the renderers, sort,
// draw, present, plus reading one pixel back so that the time includes the drawing itself.
// `frame_ms_median` is the median frame, `submit_ms_median` the part of it spent on this
// thread before the renderer starts waiting for its rasteriser, `process_cpu_ms` the CPU time
// of all the process's threads per frame (llvmpipe rasterises on its own threads).
// `drawn_screens` (pixels the copies covered, in screens) and `copies` say how much a frame
// asks of the rasteriser whatever the machine's load. Targets: <= 3 ms on the default
// renderer, <= 10 ms on the software renderer. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/SpriteAtlas.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"
#ifdef DECKGUARD_BENCH_TEXT
#include "platform/text/FontCache.h"
#include "platform/text/TextCache.h"
#endif

using namespace platform;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSnails = 40;
constexpr int kCoins = 12;
constexpr float kLaneY[] = {-0.9f, -1.7f, -2.5f, -3.3f, -4.2f};
constexpr float kWobbleDegrees = 8.f;

const std::filesystem::path kContent = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content";

SpriteRenderer& addSprite(Scene& scene, const std::string& sprite, Vec2 at, const char* layer, int order,
                          GameObject* parent = nullptr) {
  GameObject& o = scene.createObject(sprite, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.setSprite(sprite);
  r.setSortingLayer(layer);
  r.setSortingOrder(order);
  return r;
}

// Builds a figure from its rig.json with every part shown; returns the parts by name.
std::map<std::string, GameObject*> addRig(Scene& scene, const std::string& figure, Vec2 at, const char* layer,
                                          int orderBase) {
  std::ifstream in(kContent / "art" / figure / "rig.json");
  const auto rig = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, GameObject*> parts;
  GameObject& root = scene.createObject(figure);
  root.transform().setPosition(at);
  if (rig.is_discarded()) return parts;
  for (const auto& p : rig.value("parts", nlohmann::json::array())) {
    const std::string parentName = p["parent"].is_string() ? p["parent"].get<std::string>() : std::string();
    GameObject* parent = parts.contains(parentName) ? parts[parentName] : &root;
    const Vec2 offset{p["offset"][0].get<float>(), p["offset"][1].get<float>()};
    GameObject* part = nullptr;
    if (p["sprite"].is_string()) {
      part = &addSprite(scene, p["sprite"].get<std::string>(), offset, layer, orderBase + p.value("order", 0), parent)
                  .gameObject();
    } else {
      part = &scene.createObject(p.value("name", ""), parent);  // a pivot without a picture
      part->transform().setLocalPosition(offset);
    }
    parts[p.value("name", "")] = part;
  }
  return parts;
}

struct Battle {
  Engine engine;
  std::vector<Transform*> turning;  // heads and eye stalks, wobbling every frame
  std::vector<std::string> texts;
  std::vector<DrawItem> labels;  // canvas text, as a Label would submit it
};

std::unique_ptr<Battle> buildBattle() {
  if (SpriteLibrary::all().empty()) SpriteLibrary::loadFolder(kContent / "art");
  auto battle = std::make_unique<Battle>();
  Scene& scene = battle->engine.scene();
  Random::seed(7);

  addSprite(scene, "arena1/sky", {0.f, 5.f}, "Background", 0);
  addSprite(scene, "arena1/island", {4.f, -0.4f}, "Background", 1);
  addSprite(scene, "arena1/sea_back", {0.f, 0.45f}, "Background", 2);
  for (const Vec2 c : {Vec2{-5.f, 3.5f}, Vec2{1.f, 4.f}, Vec2{6.f, 3.f}})
    addSprite(scene, "arena1/cloud_1", c, "Background", 3);
  for (int k = 0; k < 5; ++k) {
    addSprite(scene, "arena1/lane_" + std::to_string(k + 1), {0.f, kLaneY[k]}, "Background", 4 + k);
  }
  for (int i = 0; i < 16; ++i) {
    addSprite(scene, i % 2 ? "arena1/ripple" : "arena1/foam", {Random::Range(-6.f, 8.5f), kLaneY[i % 5] + 0.2f},
              "Background", 10);
  }

  addRig(scene, "ship", {-7.f, 0.55f}, "Default", 0);
  addRig(scene, "player", {-7.3f, 0.55f}, "Default", 30);

  for (int i = 0; i < kSnails; ++i) {
    const int lane = i % 5;
    const std::string layer = "MonsterLayer" + std::to_string(lane + 1);
    const int row = i / 5;
    auto parts = addRig(scene, "monsters/snail",
                        {-3.f + static_cast<float>(row) * 1.5f + Random::Range(0.f, 0.6f), kLaneY[lane] + 0.3f},
                        layer.c_str(), i * 100);
    for (const char* name : {"head", "stalk_back", "stalk_front"}) {
      if (parts.contains(name)) battle->turning.push_back(&parts[name]->transform());
    }
  }
  for (int i = 0; i < 4; ++i)
    addSprite(scene, "monsters/snail/skeleton", {Random::Range(-2.f, 8.f), kLaneY[i] + 0.3f}, "Effects", i);
  for (int i = 0; i < kCoins; ++i) {
    auto& coin =
        addSprite(scene, "ui/icons/coin", {Random::Range(-6.f, 8.f), Random::Range(-4.f, 4.f)}, "FrontMostLayer", i);
    coin.transform().setLocalScale({0.5f, 0.5f, 1.f});
  }
  // The HUD, drawn in the world's overlay layer as a stand-in for the canvas's images.
  addSprite(scene, "ui/bar_frame", {0.f, 4.5f}, "Overlay", 0);
  addSprite(scene, "ui/bar_fill", {0.f, 4.5f}, "Overlay", 1);
  for (int i = 0; i < 5; ++i) {
    const Vec2 at{-4.f + static_cast<float>(i) * 1.5f, -4.3f};
    addSprite(scene, "ui/button_round_blue", at, "Overlay", 2);
    addSprite(scene, "ui/icons/star", at, "Overlay", 3);
  }
  addSprite(scene, "ui/button_round_green", {8.f, 4.3f}, "Overlay", 2);
  addSprite(scene, "ui/icons/pause", {8.f, 4.3f}, "Overlay", 3);
  addSprite(scene, "ui/icons/coin", {-8.f, 4.3f}, "Overlay", 2);

  battle->texts.reserve(10);
  for (int i = 0; i < 10; ++i) {
    battle->texts.push_back(i == 0 ? "Wave 3/5" : std::to_string(1200 + 37 * i));
    DrawItem label{.kind = DrawKind::Text,
                   .space = DrawSpace::Canvas,
                   .layer = 1,
                   .position = {120.f + static_cast<float>(i) * 180.f, 1000.f},
                   .size = {170.f, 60.f}};
    label.text = &battle->texts.back();
    label.fontSize = 44.f;
    battle->labels.push_back(label);
  }
  battle->engine.step(1.0 / 60.0);  // Start everything once
  return battle;
}

void wobble(Battle& b, float t) {
  for (std::size_t i = 0; i < b.turning.size(); ++i) {
    b.turning[i]->setLocalEulerZ(kWobbleDegrees * std::sin(t * 3.f + static_cast<float>(i)));
  }
}

// How many times the items would cover the picture, before culling: the fill rate a frame needs.
double fillScreens(const DrawList& list, const Letterbox& box) {
  double pixels = 0.0;
  for (const DrawItem& item : list.items()) {
    const double unit = item.space == DrawSpace::World ? box.height / Camera::kWorldHeight : box.scale();
    pixels += static_cast<double>(item.size.x) * item.size.y * unit * unit;
  }
  return pixels / (static_cast<double>(box.width) * box.height);
}

// CPU time of every thread of the process so far.
double processCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

void battleFrame(benchmark::State& state, const char* driver) {
  Log::setMinimumLevel(LogLevel::Warning);
  std::string error;
  auto window = Window::open({.title = "bench",
                              .width = kWidth,
                              .height = kHeight,
                              .hidden = true,
                              .offscreen = true,
                              .vsync = false,
                              .renderDriver = driver},
                             error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  const auto battle = buildBattle();
  WindowRenderer renderer(window->renderer());
#ifdef DECKGUARD_BENCH_TEXT
  FontCache fonts(kContent / FontCache::kDefaultFont);
  TextCache text(fonts);
  renderer.setTextRasterizer(&text);
  const bool withText = fonts.ok();
#else
  const bool withText = false;
#endif
  // Without the text module the labels are drawn as plain rectangles.
  for (DrawItem& label : battle->labels) label.kind = withText ? DrawKind::Text : DrawKind::Rect;

  SDL_Renderer& sdl = window->renderer();
  DrawList list;
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  std::vector<double> frames;   // whole frames
  std::vector<double> submits;  // collecting, sorting and issuing the draw calls
  frames.reserve(8192);
  submits.reserve(8192);
  float t = 0.f;
  int frame = 0;
  double processCpuMs = 0.0;  // over the steady frames
  for (auto _ : state) {
    wobble(*battle, t += 1.f / 60.f);
    const double cpuStart = processCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    RenderRegistry::collect(list);
    for (const DrawItem& label : battle->labels) list.add(label);
    list.sort();
    renderer.draw(list, {});
    const auto submitted = std::chrono::steady_clock::now();
    SDL_RenderReadPixels(&sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof(pixel));
    SDL_RenderPresent(&sdl);
    // The first frame builds the atlas and the label textures: not a steady frame.
    if (frame++ > 0) {
      processCpuMs += processCpuMilliseconds() - cpuStart;
      const auto end = std::chrono::steady_clock::now();
      frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      submits.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
    }
    benchmark::DoNotOptimize(pixel);
  }
  state.counters["frame_ms_median"] = median(frames);
  state.counters["submit_ms_median"] = median(submits);
  state.counters["process_cpu_ms"] = frames.empty() ? 0.0 : processCpuMs / static_cast<double>(frames.size());
  state.counters["items"] = static_cast<double>(list.items().size());
  state.counters["fill_screens"] = fillScreens(list, renderer.letterbox());
  const Letterbox& box = renderer.letterbox();
  state.counters["drawn_screens"] = renderer.lastFrameStats().pixels / (static_cast<double>(box.width) * box.height);
  state.counters["copies"] = renderer.lastFrameStats().copies;
  state.counters["atlas_pages"] = renderer.atlas().pageCount();
  state.SetLabel(window->rendererName() + (withText ? ", text" : ", rectangles for text"));
}

// The part of a frame that is ours alone: collecting ~400 renderers and sorting them.
void collectAndSort(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::Warning);
  const auto battle = buildBattle();
  DrawList list;
  for (auto _ : state) {
    RenderRegistry::collect(list);
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(list.items().size());
}

// Start-up: rasterising and packing every picture of content/art for a 1920x1080 window
// (`fromCache` 0: with no cache; 1: every picture read from the cache an earlier run made).
void atlasBuild(benchmark::State& state) {
  const bool fromCache = state.range(0) != 0;
  Log::setMinimumLevel(LogLevel::Warning);
  std::string error;
  auto window = Window::open(
      {.title = "bench", .width = kWidth, .height = kHeight, .hidden = true, .offscreen = true, .vsync = false}, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  if (SpriteLibrary::all().empty()) SpriteLibrary::loadFolder(kContent / "art");
  constexpr float kFullHdScale = 1080.f / (Camera::kWorldHeight * SpriteLibrary::kPixelsPerUnit);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "deckguard-bench-atlas-cache";
  std::filesystem::remove_all(folder);
  SpriteAtlas atlas(window->renderer(), AtlasCache(fromCache ? folder : std::filesystem::path()));
  if (fromCache) atlas.build(kFullHdScale);  // fills the cache
  for (auto _ : state) atlas.build(kFullHdScale);
  state.counters["sprites"] = static_cast<double>(SpriteLibrary::all().size());
  state.counters["pages"] = atlas.pageCount();
  state.counters["pictures"] = atlas.picturesPlaced();
  state.counters["from_cache"] = atlas.picturesFromCache();
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(atlasBuild)->ArgName("fromCache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK_CAPTURE(battleFrame, default_renderer, "")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(battleFrame, software, "software")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(collectAndSort)->Unit(benchmark::kMicrosecond);
