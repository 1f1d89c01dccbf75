// SPDX-License-Identifier: MIT
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "platform/window/SpriteAtlas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

namespace {

constexpr int kWhiteSize = 4;
constexpr unsigned kMaxRasterThreads = 8;
constexpr int kWhiteId = -1;
constexpr Uint32 kWhite = 0xFFFFFFFFu;
// Alpha of an SDL_PIXELFORMAT_RGBA32 texel read as a 32-bit word (bytes R, G, B, A in memory).
constexpr Uint32 kAlphaMask = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 0x000000FFu : 0xFF000000u;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint32* row(SDL_Surface& s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); }

// Repeats the edge texels of `r` outward by kPadding, so filtering at the edge sees the
// picture's own colours.
void extrude(SDL_Surface& page, const SDL_Rect& r) {
  constexpr int p = SpriteAtlas::kPadding;
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint32* line = row(page, y);
    std::fill(line + r.x - p, line + r.x, line[r.x]);
    std::fill(line + r.x + r.w, line + r.x + r.w + p, line[r.x + r.w - 1]);
  }
  const std::size_t bytes = static_cast<std::size_t>(r.w + 2 * p) * sizeof(Uint32);
  for (int k = 1; k <= p; ++k) {
    std::memcpy(row(page, r.y - k) + r.x - p, row(page, r.y) + r.x - p, bytes);
    std::memcpy(row(page, r.y + r.h - 1 + k) + r.x - p, row(page, r.y + r.h - 1) + r.x - p, bytes);
  }
}

bool allOpaque(SDL_Surface& page, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Uint32* line = row(page, y);
    if (!std::all_of(line + r.x, line + r.x + r.w, [](Uint32 texel) { return (texel & kAlphaMask) == kAlphaMask; })) {
      return false;
    }
  }
  return true;
}

// Runs fn(0) .. fn(count - 1) on a few threads, this one included.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn) {
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRasterThreads);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) fn(i);
  };
  std::vector<std::jthread> threads;
  for (unsigned t = 1; t < workers && t < count; ++t) threads.emplace_back(work);
  work();
}

// Rasterises a sprite's SVG to about `w` x `h` pixels (the rasteriser keeps the aspect).
SurfacePtr rasterise(const SpriteLibrary::Source& source, int w, int h) {
  SDL_RWops* rw = !source.file.empty()
                      ? SDL_RWFromFile(source.file.c_str(), "rb")
                      : SDL_RWFromConstMem(source.svgText.data(), static_cast<int>(source.svgText.size()));
  if (rw == nullptr) return nullptr;
  SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!loaded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The folder part of a sprite's name ("monsters/snail" for "monsters/snail/body"). Pictures of
// one folder are usually drawn together, so they are packed onto the same page when they fit.
std::string_view folderOf(const Sprite& s) {
  const auto slash = s.name.rfind('/');
  return slash == std::string::npos ? std::string_view{} : std::string_view(s.name).substr(0, slash);
}

}  // namespace

bool SpriteAtlas::needsRebuild(float pixelScale) const {
  if (!built_ || entries_.size() != SpriteLibrary::all().size()) return true;
  const float ratio = pixelScale / scale_;
  return ratio > kRebuildRatio || ratio < 1.f / kRebuildRatio;
}

void SpriteAtlas::build(float pixelScale) {
  const Uint64 startTicks = SDL_GetPerformanceCounter();
  pages_.clear();
  built_ = true;
  scale_ = pixelScale;
  const auto& sprites = SpriteLibrary::all();
  entries_.assign(sprites.size(), Entry{});

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const int pageLimit = info.max_texture_width > 0 ? std::min(kPageSize, info.max_texture_width) : kPageSize;
  const int maxPicture = pageLimit - 2 * kPadding;
  // The software renderer smooths scaled and turned copies at several times the cost of a
  // plain one; as the fallback it draws them unsmoothed. Pictures are rasterised at the
  // output's scale, so unturned sprites at scale 1 look the same either way.
  const bool software = info.name != nullptr && SDL_strcmp(info.name, "software") == 0;
  const SDL_ScaleMode scaleMode = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

  // One packing rectangle per picture, padding included, grouped by folder (sprites are in
  // name order); the white block goes first.
  std::vector<std::vector<stbrp_rect>> groups(1);
  groups[0].push_back({.id = kWhiteId, .w = kWhiteSize + 2 * kPadding, .h = kWhiteSize + 2 * kPadding});
  std::string_view folder;
  std::vector<bool> artless(sprites.size(), false);
  for (const Sprite& s : sprites) {
    const auto& source = SpriteLibrary::source(s);
    if (source.file.empty() && source.svgText.empty()) {
      artless[s.id] = true;
      continue;
    }
    float w = std::max(1.f, std::round(s.size.x * SpriteLibrary::kPixelsPerUnit * pixelScale));
    float h = std::max(1.f, std::round(s.size.y * SpriteLibrary::kPixelsPerUnit * pixelScale));
    // Art larger than a page is rasterised smaller; it only loses sharpness.
    const float fit = std::min({1.f, static_cast<float>(maxPicture) / w, static_cast<float>(maxPicture) / h});
    w = std::max(1.f, std::floor(w * fit));
    h = std::max(1.f, std::floor(h * fit));
    if (folderOf(s) != folder) {
      folder = folderOf(s);
      groups.emplace_back();
    }
    groups.back().push_back({.id = static_cast<int>(s.id),
                             .w = static_cast<int>(w) + 2 * kPadding,
                             .h = static_cast<int>(h) + 2 * kPadding});
  }

  // Fill pages in folder order: a folder that does not fit the current page spills onto a
  // fresh one, and the following folders continue there. Every rectangle fits an empty page.
  std::vector<std::vector<stbrp_rect>> placed(1);
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageLimit));
  stbrp_context context;
  stbrp_init_target(&context, pageLimit, pageLimit, nodes.data(), static_cast<int>(nodes.size()));
  for (std::vector<stbrp_rect>& group : groups) {
    while (!group.empty()) {
      stbrp_pack_rects(&context, group.data(), static_cast<int>(group.size()));
      const auto unplaced =
          std::stable_partition(group.begin(), group.end(), [](const stbrp_rect& r) { return r.was_packed != 0; });
      if (unplaced == group.begin() && placed.back().empty()) {
        Log::error("atlas: {} pictures do not fit a page", group.size());
        group.clear();
        break;
      }
      placed.back().insert(placed.back().end(), group.begin(), unplaced);
      group.erase(group.begin(), unplaced);
      if (!group.empty()) {
        placed.emplace_back();
        stbrp_init_target(&context, pageLimit, pageLimit, nodes.data(), static_cast<int>(nodes.size()));
      }
    }
  }

  int rasterFailures = 0;
  for (const std::vector<stbrp_rect>& onPage : placed) {
    // The page is only as large as what it holds.
    int usedW = 0, usedH = 0;
    for (const stbrp_rect& r : onPage) {
      usedW = std::max(usedW, r.x + r.w);
      usedH = std::max(usedH, r.y + r.h);
    }
    if (usedW == 0) continue;
    SurfacePtr page(SDL_CreateRGBSurfaceWithFormat(0, usedW, usedH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!page) {
      Log::error("atlas: cannot allocate a {}x{} page: {}", usedW, usedH, SDL_GetError());
      break;
    }
    const int pageIndex = static_cast<int>(pages_.size());
    // Each picture writes only inside its own padded rectangle, so they go in parallel.
    std::vector<std::string> errors(onPage.size());
    parallelFor(onPage.size(), [&](std::size_t i) {
      const stbrp_rect& r = onPage[i];
      SDL_Rect inner{r.x + kPadding, r.y + kPadding, r.w - 2 * kPadding, r.h - 2 * kPadding};
      if (r.id == kWhiteId) {
        for (int y = r.y; y < r.y + r.h; ++y) std::fill(row(*page, y) + r.x, row(*page, y) + r.x + r.w, kWhite);
        white_ = {pageIndex, inner, true};
        return;
      }
      const Sprite& sprite = sprites[static_cast<std::size_t>(r.id)];
      const SurfacePtr picture = rasterise(SpriteLibrary::source(sprite), inner.w, inner.h);
      if (!picture) {
        errors[i] = IMG_GetError();  // SDL keeps errors per thread
        return;
      }
      inner.w = std::min(inner.w, picture->w);
      inner.h = std::min(inner.h, picture->h);
      for (int y = 0; y < inner.h; ++y) {
        std::memcpy(row(*page, inner.y + y) + inner.x, row(*picture, y),
                    static_cast<std::size_t>(inner.w) * sizeof(Uint32));
      }
      extrude(*page, inner);
      entries_[sprite.id] = {pageIndex, inner, allOpaque(*page, inner)};
    });
    for (std::size_t i = 0; i < onPage.size(); ++i) {
      if (onPage[i].id == kWhiteId || entries_[static_cast<std::size_t>(onPage[i].id)].page >= 0) continue;
      Log::error("atlas: cannot rasterise sprite \"{}\": {}", sprites[static_cast<std::size_t>(onPage[i].id)].name,
                 errors[i]);
      ++rasterFailures;
    }

    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, page.get());
    if (texture == nullptr) {
      Log::error("atlas: cannot make a texture of {}x{}: {}", usedW, usedH, SDL_GetError());
      break;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaleMode);
    pages_.emplace_back(texture);
  }

  for (std::size_t i = 0; i < artless.size(); ++i) {
    if (artless[i]) entries_[i] = white_;
  }
  const double ms = static_cast<double>(SDL_GetPerformanceCounter() - startTicks) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  Log::info("atlas: {} sprites on {} pages at {:.2f} pixels per art pixel in {:.0f} ms{}", sprites.size(),
            pages_.size(), pixelScale, ms,
            rasterFailures > 0 ? fmt::format(", {} failed", rasterFailures) : std::string());
}

}  // namespace platform
