// SPDX-License-Identifier: MIT
// Every sprite of the SpriteLibrary rasterised from its SVG at the output's pixel scale and
// packed (stb_rect_pack) into a few textures of at most 2048x2048, so a frame switches
// textures only between pages. Each picture is surrounded by kPadding texels that repeat its
// edge, so linear filtering never reaches a neighbour. Page 0 also holds a small white block
// that solid rectangles and art-less sprites draw with. Pages are filtered linearly, except on
// the software renderer, where smoothing turned sprites costs too much.
//
// Owned by the WindowRenderer; the textures belong to its SDL_Renderer.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"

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

  explicit SpriteAtlas(SDL_Renderer& renderer) : renderer_(&renderer) {}
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Rasterises every sprite of the library at `pixelScale` output pixels per art pixel and
  // packs them, replacing the previous pages. Art that cannot be rasterised logs an error
  // naming it and draws nothing.
  void build(float pixelScale);
  // True before the first build, when the library has grown since, or when `pixelScale` is
  // more than kRebuildRatio away from the scale of the last build.
  bool needsRebuild(float pixelScale) const;

  // The sprite's picture; sprites added after the last build have an empty entry.
  const Entry& entry(const Sprite& sprite) const { return sprite.id < entries_.size() ? entries_[sprite.id] : empty_; }
  const Entry& white() const { return white_; }
  SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].get(); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  float pixelScale() const { return scale_; }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  SDL_Renderer* renderer_;
  std::vector<std::unique_ptr<SDL_Texture, TextureDeleter>> pages_;
  std::vector<Entry> entries_;  // by sprite id
  Entry white_;
  Entry empty_;
  float scale_ = 0.f;
  bool built_ = false;
};

}  // namespace platform
