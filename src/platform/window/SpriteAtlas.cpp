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

// Raise when the way a picture is drawn into its slot changes.
constexpr std::int64_t kLayoutVersion = 2;

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer& renderer, AtlasCache cache) : renderer_(&renderer), cache_(std::move(cache)) {}

bool SpriteAtlas::needsRebuild(float pixelScale) const {
  if (!built_ || entries_.size() != SpriteLibrary::all().size()) return true;
  const float ratio = pixelScale / scale_;
  return ratio > kRebuildRatio || ratio < 1.f / kRebuildRatio;
}

std::size_t SpriteAtlas::texelCount() const {
  std::size_t texels = 0;
  for (const Page& p : pages_) texels += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  return texels;
}

void SpriteAtlas::layout(float pixelScale) {
  pages_.clear();
  picturesFromCache_ = 0;
  picturesPlaced_ = 0;
  built_ = true;
  scale_ = pixelScale;
  white_ = {};
  const auto& sprites = SpriteLibrary::all();
  entries_.assign(sprites.size(), Entry{});
  placement_.assign(sprites.size(), Placement::Unplaced);
  padded_.assign(sprites.size(), SDL_Point{});

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  pageLimit_ = info.max_texture_width > 0 ? std::min(kPageSize, info.max_texture_width) : kPageSize;
  const int maxPicture = pageLimit_ - 2 * kPadding;
  // The software renderer smooths scaled and turned copies at several times the cost of a
  // plain one; as the fallback it draws them unsmoothed. Pictures are rasterised at the
  // output's scale, so unturned sprites at scale 1 look the same either way.
  const bool software = info.name != nullptr && SDL_strcmp(info.name, "software") == 0;
  scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;

  for (const Sprite& s : sprites) {
    const auto& source = SpriteLibrary::source(s);
    if (source.file.empty() && source.svgText.empty()) {
      placement_[s.id] = Placement::White;
      continue;
    }
    // Smooth art may be rasterised at a fraction of the output's pixels and scaled up when
    // drawn; not on the software renderer, which draws it unsmoothed and copies 1:1 fastest.
    const float texels = pixelScale * (software ? 1.f : source.texelScale);
    float w = std::max(1.f, std::round(s.size.x * SpriteLibrary::kPixelsPerUnit * texels));
    float h = std::max(1.f, std::round(s.size.y * SpriteLibrary::kPixelsPerUnit * texels));
    // Art larger than a page is rasterised smaller; it only loses sharpness.
    const float fit = std::min({1.f, static_cast<float>(maxPicture) / w, static_cast<float>(maxPicture) / h});
    w = std::max(1.f, std::floor(w * fit));
    h = std::max(1.f, std::floor(h * fit));
    padded_[s.id] = {static_cast<int>(w) + 2 * kPadding, static_cast<int>(h) + 2 * kPadding};
  }
}

void SpriteAtlas::releasePages() {
  pages_.clear();
  white_ = {};
  for (std::size_t i = 0; i < placement_.size(); ++i) {
    if (placement_[i] == Placement::Placed) {
      placement_[i] = Placement::Unplaced;
      entries_[i] = Entry{};
    }
  }
}

void SpriteAtlas::build(float pixelScale) {
  layout(pixelScale);
  std::vector<int> all{kWhiteId};
  for (std::size_t i = 0; i < placement_.size(); ++i) {
    if (placement_[i] == Placement::Unplaced) {
      placement_[i] = Placement::Placed;
      all.push_back(static_cast<int>(i));
    }
  }
  place(std::move(all));
}

void SpriteAtlas::require(const DrawList& list) {
  std::vector<int> wanted;
  bool white = false;
  for (const DrawItem& item : list.items()) {
    if (item.kind == DrawKind::Rect) {
      white = true;
    } else if (item.kind == DrawKind::Sprite && item.sprite != nullptr && item.sprite->id < placement_.size()) {
      Placement& p = placement_[item.sprite->id];
      if (p == Placement::Unplaced) {
        p = Placement::Placed;  // once in `wanted`, however often the frame draws it
        wanted.push_back(static_cast<int>(item.sprite->id));
      } else if (p == Placement::White) {
        white = true;
      }
    }
  }
  if (white && white_.page < 0) wanted.push_back(kWhiteId);
  if (!wanted.empty()) place(std::move(wanted));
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

void SpriteAtlas::mergeSmallPages(std::vector<int>& batch) {
  const auto isSmall = [](const Page& p) {
    return static_cast<std::int64_t>(p.width) * p.height < static_cast<std::int64_t>(kSmallPageTexels);
  };
  if (std::count_if(pages_.begin(), pages_.end(), isSmall) < kMaxSmallPages) return;
  // The small pages' pictures join the batch; the other pages keep their order.
  std::vector<int> newIndex(pages_.size(), -1);
  std::vector<Page> kept;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (isSmall(pages_[i])) continue;
    newIndex[i] = static_cast<int>(kept.size());
    kept.push_back(std::move(pages_[i]));
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (placement_[i] != Placement::Placed || entries_[i].page < 0) continue;
    const int moved = newIndex[static_cast<std::size_t>(entries_[i].page)];
    if (moved < 0) {
      batch.push_back(static_cast<int>(i));
      entries_[i] = Entry{};
    } else {
      entries_[i].page = moved;
    }
  }
  if (white_.page >= 0) {
    white_.page = newIndex[static_cast<std::size_t>(white_.page)];
    if (white_.page < 0) {
      batch.push_back(kWhiteId);
      white_ = {};
    }
  }
  pages_ = std::move(kept);
}

void SpriteAtlas::place(std::vector<int> spriteIds) {
  const Uint64 startTicks = SDL_GetPerformanceCounter();
  const auto& sprites = SpriteLibrary::all();
  const SDL_Point whiteSize{kWhiteSize + 2 * kPadding, kWhiteSize + 2 * kPadding};
  mergeSmallPages(spriteIds);

  // Pack onto as few new pages as the pictures need, each cropped to what it holds.
  struct NewPage {
    int index = 0;
    std::vector<Slot> slots;
    Texels texels;
  };
  std::vector<NewPage> made;
  std::vector<stbrp_rect> rects;
  rects.reserve(spriteIds.size());
  for (const int id : spriteIds) {
    const SDL_Point size = id == kWhiteId ? whiteSize : padded_[static_cast<std::size_t>(id)];
    rects.push_back({.id = id, .w = size.x, .h = size.y});
  }
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageLimit_));
  while (!rects.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, pageLimit_, pageLimit_, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    const auto unplaced =
        std::stable_partition(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; });
    if (unplaced == rects.begin()) {
      Log::error("atlas: {} pictures do not fit a page", rects.size());
      for (const stbrp_rect& r : rects) {
        if (r.id != kWhiteId) placement_[static_cast<std::size_t>(r.id)] = Placement::Failed;
      }
      break;
    }
    NewPage page{.index = static_cast<int>(pages_.size() + made.size()), .slots = {}, .texels = {}};
    int width = 0, height = 0;
    for (auto r = rects.begin(); r != unplaced; ++r) {
      width = std::max(width, r->x + r->w);
      height = std::max(height, r->y + r->h);
      page.slots.push_back({r->id, SDL_Rect{r->x, r->y, r->w, r->h}});
    }
    page.texels = {width, std::vector<Uint32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u)};
    made.push_back(std::move(page));
    rects.erase(rects.begin(), unplaced);
  }

  // Every picture of every new page in one parallel pass, the largest first, so no thread is
  // left with a big one at the end. A picture comes from the cache when an earlier run
  // rasterised the same one, under a key made of everything its texels depend on.
  const SDL_version linked = *IMG_Linked_Version();
  struct Job {
    std::size_t page;
    std::size_t slot;
    int area;
    std::uint64_t key = 0;
    bool rasterised = false;  // to be stored
    std::string error;
  };
  std::vector<Job> jobs;
  for (std::size_t k = 0; k < made.size(); ++k) {
    for (std::size_t i = 0; i < made[k].slots.size(); ++i) {
      const SDL_Rect& r = made[k].slots[i].padded;
      jobs.push_back({.page = k, .slot = i, .area = r.w * r.h});
    }
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.area > b.area; });
  std::atomic<int> fromCache{0};
  // Each picture writes only inside its own padded rectangle and its own entry.
  parallelFor(jobs.size(), [&](std::size_t j) {
    Job& job = jobs[j];
    NewPage& page = made[job.page];
    const Slot& slot = page.slots[job.slot];
    SDL_Rect inner{slot.padded.x + kPadding, slot.padded.y + kPadding, slot.padded.w - 2 * kPadding,
                   slot.padded.h - 2 * kPadding};
    if (slot.spriteId == kWhiteId) {
      for (int y = slot.padded.y; y < slot.padded.y + slot.padded.h; ++y) {
        std::fill(page.texels.row(y) + slot.padded.x, page.texels.row(y) + slot.padded.x + slot.padded.w, kWhite);
      }
      white_ = {page.index, inner, true};
      return;
    }
    const Sprite& sprite = sprites[static_cast<std::size_t>(slot.spriteId)];
    const std::string svg = svgBytes(SpriteLibrary::source(sprite));
    KeyHash key;
    key.add(kLayoutVersion);
    key.add(static_cast<std::int64_t>(linked.major * 10000 + linked.minor * 100 + linked.patch));
    key.add(static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(scale_)));
    key.add(static_cast<std::int64_t>(slot.padded.w) << 32 | slot.padded.h);
    key.add(sprite.name);
    key.add(static_cast<std::int64_t>(svg.size()));
    key.add(svg);
    job.key = key.value();
    Entry& entry = entries_[sprite.id];
    if (std::optional<AtlasCache::Page> stored = cache_.load(job.key, slot.padded.w, slot.padded.h, 1)) {
      for (int y = 0; y < slot.padded.h; ++y) {
        std::memcpy(page.texels.row(slot.padded.y + y) + slot.padded.x,
                    stored->texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(slot.padded.w),
                    static_cast<std::size_t>(slot.padded.w) * sizeof(Uint32));
      }
      inner.w = std::min(inner.w, stored->pictures[0].width);
      inner.h = std::min(inner.h, stored->pictures[0].height);
      entry = {page.index, inner, stored->pictures[0].opaque};
      ++fromCache;
      return;
    }
    const SurfacePtr picture = rasterise(svg, inner.w, inner.h);
    if (!picture) {
      job.error = IMG_GetError();  // SDL keeps errors per thread
      if (job.error.empty()) job.error = "no picture";
      return;
    }
    inner.w = std::min(inner.w, picture->w);
    inner.h = std::min(inner.h, picture->h);
    for (int y = 0; y < inner.h; ++y) {
      std::memcpy(page.texels.row(inner.y + y) + inner.x, row(*picture, y),
                  static_cast<std::size_t>(inner.w) * sizeof(Uint32));
    }
    extrude(page.texels, inner);
    entry = {page.index, inner, allOpaque(page.texels, inner)};
    job.rasterised = true;
  });

  // Failures are reported (and not tried again until the next layout); rasterised pictures
  // are stored, each with its padding, so the next run reads them back as they are here.
  int failures = 0;
  for (const Job& job : jobs) {
    const Slot& slot = made[job.page].slots[job.slot];
    if (!job.error.empty()) {
      const Sprite& sprite = sprites[static_cast<std::size_t>(slot.spriteId)];
      Log::error("atlas: cannot rasterise sprite \"{}\": {}", sprite.name, job.error);
      placement_[sprite.id] = Placement::Failed;
      entries_[sprite.id] = Entry{};
      ++failures;
    } else if (job.rasterised) {
      const Entry& e = entries_[static_cast<std::size_t>(slot.spriteId)];
      AtlasCache::Page one{.width = slot.padded.w,
                           .height = slot.padded.h,
                           .pictures = {{e.rect.w, e.rect.h, e.opaque}},
                           .texels = std::vector<std::uint32_t>(static_cast<std::size_t>(slot.padded.w) *
                                                                static_cast<std::size_t>(slot.padded.h))};
      Texels& texels = made[job.page].texels;
      for (int y = 0; y < slot.padded.h; ++y) {
        std::memcpy(one.texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(slot.padded.w),
                    texels.row(slot.padded.y + y) + slot.padded.x,
                    static_cast<std::size_t>(slot.padded.w) * sizeof(Uint32));
      }
      cache_.store(job.key, one);
    }
  }
  if (std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.rasterised; })) cache_.prune();

  std::size_t newTexels = 0;
  for (NewPage& page : made) {
    Page& added = pages_.emplace_back();
    added.width = page.texels.width;
    added.height = static_cast<int>(page.texels.data.size() / static_cast<std::size_t>(page.texels.width));
    newTexels += page.texels.data.size();
    upload(added, page.texels.data);
    page.texels.data = {};  // the texels go once the texture holds them
  }
  picturesFromCache_ += fromCache;
  picturesPlaced_ += static_cast<int>(jobs.size());

  const double ms = static_cast<double>(SDL_GetPerformanceCounter() - startTicks) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  Log::info(
      "atlas: {} pictures ({} from the cache) placed at {:.2f} pixels per art pixel in {:.0f} ms; new pages {} ({:.1f} "
      "Mtexels), pages in all {} ({:.1f} Mtexels){}",
      jobs.size(), fromCache.load(), scale_, ms, made.size(), static_cast<double>(newTexels) / 1e6, pages_.size(),
      static_cast<double>(texelCount()) / 1e6, failures > 0 ? fmt::format(", {} failed", failures) : std::string());
}

}  // namespace platform
