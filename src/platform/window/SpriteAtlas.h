// SPDX-License-Identifier: MIT
// The sprites of the SpriteLibrary rasterised from their SVGs at the output's pixel scale and
// packed (stb_rect_pack) into a few textures of at most 2048x2048, so a frame switches
// textures only between pages. Each picture is surrounded by kPadding texels that repeat its
// edge, so linear filtering never reaches a neighbour. Pages are filtered linearly, except on
// the software renderer, where smoothing turned sprites costs too much.
//
// Pictures are placed when a frame first draws them: the pictures a frame needs and that are
// not placed yet are packed together onto new pages cropped to what they hold, so a screen's
// pages hold what that screen draws and nothing else (a texture is resident whole, however
// little of it is drawn). A picture comes from the AtlasCache on disk when an earlier run
// rasterised the same one; otherwise it is rasterised on worker threads (largest first) and
// stored for the next run. The texels live in memory only until their texture is made. When
// the screen changes, every page goes and the next frame packs what it draws afresh, from the
// cache.
//
// Owned by the WindowRenderer; the textures belong to its SDL_Renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/window/AtlasCache.h"

namespace platform {

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kPadding = 2;
  // Pages smaller than this count as small; this many of them are packed into one.
  static constexpr int kSmallPageTexels = 512 * 512;
  static constexpr int kMaxSmallPages = 4;
  // Rebuild when the pixel scale has moved by more than this factor either way.
  static constexpr float kRebuildRatio = 1.25f;

  struct Entry {
    int page = -1;        // -1: nothing to draw (the art could not be rasterised)
    SDL_Rect rect{};      // the picture inside its page, in texels
    bool opaque = false;  // every texel is opaque: drawn untinted, it needs no blending
  };

  // Pages are kept in `cache`; the default one follows $XDG_CACHE_HOME.
  explicit SpriteAtlas(SDL_Renderer& renderer, AtlasCache cache = AtlasCache());
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Sizes every sprite of the library at `pixelScale` output pixels per art pixel and drops
  // the previous pages; nothing is placed yet.
  void layout(float pixelScale);
  // Places the sprites (and the white block of rectangles) that `list` draws and that are not
  // placed yet, on new pages. Art that cannot be rasterised logs an error naming it and draws
  // nothing.
  void require(const DrawList& list);
  // Drops every page (a new screen): the next require() places what it draws afresh.
  void releasePages();
  // layout(), then every sprite placed (tests, the benchmark).
  void build(float pixelScale);
  // True before the first build, when the library has grown since, or when `pixelScale` is
  // more than kRebuildRatio away from the scale of the last build.
  bool needsRebuild(float pixelScale) const;

  // The sprite's picture; a sprite not placed (or added after the last layout) has page -1.
  const Entry& entry(const Sprite& sprite) const {
    if (sprite.id >= entries_.size()) return empty_;
    return placement_[sprite.id] == Placement::White ? white_ : entries_[sprite.id];
  }
  const Entry& white() const { return white_; }
  // The page's texture; nullptr when it could not be made.
  SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture.get(); }
  // Pages made (since the last layout or release) and the texels they hold.
  int pageCount() const { return static_cast<int>(pages_.size()); }
  std::size_t texelCount() const;
  // Pictures placed since the last layout that were read from the cache, and all placed.
  int picturesFromCache() const { return picturesFromCache_; }
  int picturesPlaced() const { return picturesPlaced_; }
  float pixelScale() const { return scale_; }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // Where a sprite stands: not placed yet, on a page, drawn as the white block (no art), or
  // failed to rasterise (not tried again until the next layout).
  enum class Placement : std::uint8_t { Unplaced, Placed, White, Failed };
  // A picture's padded rectangle on a page being made; spriteId -1 is the white block.
  struct Slot {
    int spriteId = -1;
    SDL_Rect padded{};
  };
  struct Page {
    int width = 0;
    int height = 0;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
  };

  // Packs the sprites (-1: the white block) onto new pages and makes them.
  void place(std::vector<int> spriteIds);
  // When kMaxSmallPages pages of under kSmallPageTexels exist, drops them and adds their
  // pictures to `batch`, so pictures that came a few at a time share one texture again.
  void mergeSmallPages(std::vector<int>& batch);
  bool upload(Page& page, const std::vector<std::uint32_t>& texels);

  SDL_Renderer* renderer_;
  AtlasCache cache_;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  int pageLimit_ = kPageSize;
  std::vector<Page> pages_;
  int picturesFromCache_ = 0;
  int picturesPlaced_ = 0;
  std::vector<Entry> entries_;        // by sprite id
  std::vector<Placement> placement_;  // by sprite id
  std::vector<SDL_Point> padded_;     // by sprite id: the padded picture's size at the scale
  Entry white_;
  Entry empty_;
  float scale_ = 0.f;
  bool built_ = false;
};

}  // namespace platform
