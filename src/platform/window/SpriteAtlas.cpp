// SPDX-License-Identifier: MIT
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "platform/window/SpriteAtlas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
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

// A page's texels while it is being made: RGBA32, rows top-down, no gaps between rows.
struct Texels {
  int width = 0;
  std::vector<Uint32> data;
  Uint32* row(int y) { return data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
};

Uint32* row(SDL_Surface& s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// Repeats the edge texels of `r` outward by kPadding, so filtering at the edge sees the
// picture's own colours.
void extrude(Texels& page, const SDL_Rect& r) {
  constexpr int p = SpriteAtlas::kPadding;
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint32* line = page.row(y);
    std::fill(line + r.x - p, line + r.x, line[r.x]);
    std::fill(line + r.x + r.w, line + r.x + r.w + p, line[r.x + r.w - 1]);
  }
  const std::size_t bytes = static_cast<std::size_t>(r.w + 2 * p) * sizeof(Uint32);
  for (int k = 1; k <= p; ++k) {
    std::memcpy(page.row(r.y - k) + r.x - p, page.row(r.y) + r.x - p, bytes);
    std::memcpy(page.row(r.y + r.h - 1 + k) + r.x - p, page.row(r.y + r.h - 1) + r.x - p, bytes);
  }
}

bool allOpaque(Texels& page, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Uint32* line = page.row(y);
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

// The SVG bytes of a sprite: its file's contents or its text. Empty when the file cannot be
// read (the rasteriser then reports why).
std::string svgBytes(const SpriteLibrary::Source& source) {
  if (source.file.empty()) return source.svgText;
  std::ifstream in(source.file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rasterises SVG text to about `w` x `h` pixels (the rasteriser keeps the aspect).
SurfacePtr rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return nullptr;
  SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!loaded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// FNV-1a, 64 bits: the cache key of a page is made of everything its texels depend on.
class KeyHash {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001b3ull;
    }
  }
  void add(std::int64_t number) { add(std::string_view(reinterpret_cast<const char*>(&number), sizeof number)); }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

constexpr std::int64_t kLayoutVersion = 1;  // raise when the way pictures are drawn into a page changes

// The folder part of a sprite's name ("monsters/snail" for "monsters/snail/body"). Pictures of
// one folder are usually drawn together, so they are packed onto the same page when they fit.
std::string_view folderOf(const Sprite& s) {
  const auto slash = s.name.rfind('/');
  return slash == std::string::npos ? std::string_view{} : std::string_view(s.name).substr(0, slash);
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer& renderer, AtlasCache cache) : renderer_(&renderer), cache_(std::move(cache)) {}

bool SpriteAtlas::needsRebuild(float pixelScale) const {
  if (!built_ || entries_.size() != SpriteLibrary::all().size()) return true;
  const float ratio = pixelScale / scale_;
  return ratio > kRebuildRatio || ratio < 1.f / kRebuildRatio;
}

int SpriteAtlas::madePageCount() const {
  return static_cast<int>(
      std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

void SpriteAtlas::layout(float pixelScale) {
  pages_.clear();
  pagesFromCache_ = 0;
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
  scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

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

  for (const std::vector<stbrp_rect>& onPage : placed) {
    Page page;
    // The page is only as large as what it holds.
    for (const stbrp_rect& r : onPage) {
      page.width = std::max(page.width, r.x + r.w);
      page.height = std::max(page.height, r.y + r.h);
      page.slots.push_back({r.id, SDL_Rect{r.x, r.y, r.w, r.h}});
    }
    if (page.width == 0) continue;
    const int pageIndex = static_cast<int>(pages_.size());
    for (const Slot& slot : page.slots) {
      const SDL_Rect inner{slot.padded.x + kPadding, slot.padded.y + kPadding, slot.padded.w - 2 * kPadding,
                           slot.padded.h - 2 * kPadding};
      if (slot.spriteId == kWhiteId) {
        white_ = {pageIndex, inner, true};
      } else {
        entries_[static_cast<std::size_t>(slot.spriteId)] = {pageIndex, inner, false};
      }
    }
    pages_.push_back(std::move(page));
  }
  for (std::size_t i = 0; i < artless.size(); ++i) {
    if (artless[i]) entries_[i] = white_;
  }
}

void SpriteAtlas::build(float pixelScale) {
  layout(pixelScale);
  std::vector<int> all(pages_.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  makePages(all);
}

void SpriteAtlas::require(const DrawList& list) {
  std::vector<int> wanted;
  const auto want = [&](int index) {
    if (index < 0 || pages_[static_cast<std::size_t>(index)].made) return;
    if (std::find(wanted.begin(), wanted.end(), index) == wanted.end()) wanted.push_back(index);
  };
  for (const DrawItem& item : list.items()) {
    if (item.kind == DrawKind::Rect) {
      want(white_.page);
    } else if (item.kind == DrawKind::Sprite && item.sprite != nullptr) {
      want(entry(*item.sprite).page);
    }
  }
  if (!wanted.empty()) makePages(wanted);
}

bool SpriteAtlas::upload(Page& page, const std::vector<std::uint32_t>& texels) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
  if (texture == nullptr ||
      SDL_UpdateTexture(texture, nullptr, texels.data(), page.width * static_cast<int>(sizeof(Uint32))) != 0) {
    Log::error("atlas: cannot make a texture of {}x{}: {}", page.width, page.height, SDL_GetError());
    if (texture != nullptr) SDL_DestroyTexture(texture);
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, scaleMode_);
  page.texture.reset(texture);
  return true;
}

void SpriteAtlas::makePages(const std::vector<int>& indices) {
  const Uint64 startTicks = SDL_GetPerformanceCounter();
  const auto& sprites = SpriteLibrary::all();
  SDL_version linked = *IMG_Linked_Version();

  // Pages the cache does not have, with their pictures' SVG bytes (read once: for the key and
  // for the rasteriser).
  struct Pending {
    int index = 0;
    std::uint64_t key = 0;
    std::vector<std::string> svgs;  // by slot
    Texels texels;
    std::vector<AtlasCache::Picture> pictures;  // by slot
    std::vector<std::string> errors;            // by slot
  };
  std::vector<Pending> pending;
  int fromCache = 0;
  for (const int index : indices) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    page.made = true;
    Pending p{.index = index,
              .key = 0,
              .svgs = std::vector<std::string>(page.slots.size()),
              .texels = {},
              .pictures = {},
              .errors = {}};
    KeyHash key;
    key.add(kLayoutVersion);
    key.add(static_cast<std::int64_t>(linked.major * 10000 + linked.minor * 100 + linked.patch));
    key.add(static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(scale_)));
    key.add(static_cast<std::int64_t>(page.width) << 32 | page.height);
    for (std::size_t i = 0; i < page.slots.size(); ++i) {
      const Slot& slot = page.slots[i];
      key.add((static_cast<std::int64_t>(slot.padded.x) << 48) ^ (static_cast<std::int64_t>(slot.padded.y) << 32) ^
              (static_cast<std::int64_t>(slot.padded.w) << 16) ^ slot.padded.h);
      if (slot.spriteId == kWhiteId) continue;
      const Sprite& sprite = sprites[static_cast<std::size_t>(slot.spriteId)];
      p.svgs[i] = svgBytes(SpriteLibrary::source(sprite));
      key.add(sprite.name);
      key.add(static_cast<std::int64_t>(p.svgs[i].size()));
      key.add(p.svgs[i]);
    }
    p.key = key.value();
    if (std::optional<AtlasCache::Page> stored = cache_.load(p.key, page.width, page.height, page.slots.size())) {
      for (std::size_t i = 0; i < page.slots.size(); ++i) {
        const Slot& slot = page.slots[i];
        if (slot.spriteId == kWhiteId) continue;
        Entry& e = entries_[static_cast<std::size_t>(slot.spriteId)];
        e.rect.w = std::min(e.rect.w, stored->pictures[i].width);
        e.rect.h = std::min(e.rect.h, stored->pictures[i].height);
        e.opaque = stored->pictures[i].opaque;
      }
      if (upload(page, stored->texels)) ++fromCache;
      continue;
    }
    p.texels = {page.width,
                std::vector<Uint32>(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 0u)};
    p.pictures.resize(page.slots.size());
    p.errors.resize(page.slots.size());
    pending.push_back(std::move(p));
  }

  // Every picture of every missing page in one parallel pass, the largest first, so no
  // thread is left with a big one at the end.
  struct Job {
    std::size_t pending;
    std::size_t slot;
    int area;
  };
  std::vector<Job> jobs;
  for (std::size_t k = 0; k < pending.size(); ++k) {
    const Page& page = pages_[static_cast<std::size_t>(pending[k].index)];
    for (std::size_t i = 0; i < page.slots.size(); ++i) {
      jobs.push_back({k, i, page.slots[i].padded.w * page.slots[i].padded.h});
    }
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.area > b.area; });
  // Each picture writes only inside its own padded rectangle, so they go in parallel.
  parallelFor(jobs.size(), [&](std::size_t j) {
    Pending& p = pending[jobs[j].pending];
    const Slot& slot = pages_[static_cast<std::size_t>(p.index)].slots[jobs[j].slot];
    SDL_Rect inner{slot.padded.x + kPadding, slot.padded.y + kPadding, slot.padded.w - 2 * kPadding,
                   slot.padded.h - 2 * kPadding};
    if (slot.spriteId == kWhiteId) {
      for (int y = slot.padded.y; y < slot.padded.y + slot.padded.h; ++y) {
        std::fill(p.texels.row(y) + slot.padded.x, p.texels.row(y) + slot.padded.x + slot.padded.w, kWhite);
      }
      p.pictures[jobs[j].slot] = {inner.w, inner.h, true};
      return;
    }
    const SurfacePtr picture = rasterise(p.svgs[jobs[j].slot], inner.w, inner.h);
    if (!picture) {
      p.errors[jobs[j].slot] = IMG_GetError();  // SDL keeps errors per thread
      if (p.errors[jobs[j].slot].empty()) p.errors[jobs[j].slot] = "no picture";
      return;
    }
    inner.w = std::min(inner.w, picture->w);
    inner.h = std::min(inner.h, picture->h);
    for (int y = 0; y < inner.h; ++y) {
      std::memcpy(p.texels.row(inner.y + y) + inner.x, row(*picture, y),
                  static_cast<std::size_t>(inner.w) * sizeof(Uint32));
    }
    extrude(p.texels, inner);
    const bool opaque = allOpaque(p.texels, inner);
    p.pictures[jobs[j].slot] = {inner.w, inner.h, opaque};
    entries_[static_cast<std::size_t>(slot.spriteId)] = {p.index, inner, opaque};
  });

  int rasterFailures = 0;
  for (Pending& p : pending) {
    Page& page = pages_[static_cast<std::size_t>(p.index)];
    bool whole = true;
    for (std::size_t i = 0; i < page.slots.size(); ++i) {
      if (p.errors[i].empty()) continue;
      const Sprite& sprite = sprites[static_cast<std::size_t>(page.slots[i].spriteId)];
      Log::error("atlas: cannot rasterise sprite \"{}\": {}", sprite.name, p.errors[i]);
      entries_[sprite.id].page = -1;
      ++rasterFailures;
      whole = false;
    }
    AtlasCache::Page made{page.width, page.height, std::move(p.pictures), std::move(p.texels.data)};
    // A page with a failed picture is not kept, so its error is reported again next run.
    if (whole) cache_.store(p.key, made);
    upload(page, made.texels);
  }  // the texels go once the texture holds them
  pagesFromCache_ += fromCache;

  const double ms = static_cast<double>(SDL_GetPerformanceCounter() - startTicks) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  Log::info(
      "atlas: {} of {} pages made ({} from the cache) for {} sprites at {:.2f} pixels per art pixel in {:.0f} ms{}",
      indices.size(), pages_.size(), fromCache, sprites.size(), scale_, ms,
      rasterFailures > 0 ? fmt::format(", {} failed", rasterFailures) : std::string());
}

}  // namespace platform
