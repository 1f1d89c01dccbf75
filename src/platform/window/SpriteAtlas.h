// SPDX-License-Identifier: MIT
// Every sprite of the SpriteLibrary rasterised from its SVG at the output's pixel scale and
// packed (stb_rect_pack) into a few textures of at most 2048x2048, so a frame switches
// textures only between pages. Each picture is surrounded by kPadding texels that repeat its
// edge, so linear filtering never reaches a neighbour. Page 0 also holds a small white block
// that solid rectangles and art-less sprites draw with. Pages are filtered linearly, except on
// the software renderer, where smoothing turned sprites costs too much.
//
// The layout (which picture goes where) is made for every sprite at once and costs no
// rasterising; a page's texture is made only when a frame first draws from it, so a screen
// holds the pages it shows. A page comes from the AtlasCache on disk when an earlier run made
// the same one; otherwise its pictures are rasterised on worker threads (the pages a frame
// needs in one pass, largest pictures first) and the page is stored for the next run. The
// texels live in memory only until their texture is made.
//
// Owned by the WindowRenderer; the textures belong to its SDL_Renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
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

  // Packs every sprite of the library at `pixelScale` output pixels per art pixel, replacing
  // the previous pages; no page is made yet.
  void layout(float pixelScale);
  // Makes the pages that the sprites and rectangles of `list` are drawn from and that are
  // not made yet. Art that cannot be rasterised logs an error naming it and draws nothing.
  void require(const DrawList& list);
  // layout(), then every page made (tests, the benchmark).
  void build(float pixelScale);
  // True before the first build, when the library has grown since, or when `pixelScale` is
  // more than kRebuildRatio away from the scale of the last build.
  bool needsRebuild(float pixelScale) const;

  // The sprite's picture; sprites added after the last build have an empty entry.
  const Entry& entry(const Sprite& sprite) const { return sprite.id < entries_.size() ? entries_[sprite.id] : empty_; }
  const Entry& white() const { return white_; }
  // The page's texture; nullptr until the page is made.
  SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture.get(); }
  // Pages of the layout, made or not.
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int madePageCount() const;
  // Pages made since the last layout that were read from the cache.
  int pagesFromCache() const { return pagesFromCache_; }
  float pixelScale() const { return scale_; }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // A picture's padded rectangle on its page; spriteId -1 is the white block.
  struct Slot {
    int spriteId = -1;
    SDL_Rect padded{};
  };
  struct Page {
    std::vector<Slot> slots;
    int width = 0;
    int height = 0;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    bool made = false;  // made, or tried and failed (then it is not tried again)
  };

  void makePages(const std::vector<int>& indices);
  bool upload(Page& page, const std::vector<std::uint32_t>& texels);

  SDL_Renderer* renderer_;
  AtlasCache cache_;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  std::vector<Page> pages_;
  int pagesFromCache_ = 0;
  std::vector<Entry> entries_;  // by sprite id
  Entry white_;
  Entry empty_;
  float scale_ = 0.f;
  bool built_ = false;
};

}  // namespace platform
