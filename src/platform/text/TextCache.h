// SPDX-License-Identifier: MIT
// The window's TextRasterizer: strings rendered with SDL_ttf into textures, kept in a cache
// of the most recently drawn strings (keyed by text, pixel size, colour, outline and renderer).
// An outlined string is one texture: SDL_ttf's outline of the glyphs at the output's pixel
// size in the outline colour, with the plain glyphs blended over it, so small text keeps a
// smooth even rim instead of the stair-steps of offset copies. A
// label that shows the same text frame after frame costs one lookup; a count-up that changes
// every frame makes one texture per value, and the oldest fall out once the cache is full.
// Text is placed in its item's rectangle by the item's alignment and centred vertically.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/TextRasterizer.h"
#include "platform/text/FontCache.h"

namespace platform {

// A rasterised string, owned by the TextCache.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;    // pixels, the outline included
  int height = 0;   // pixels: the font's line height (and the outline), so strings of one size line up
  int outline = 0;  // pixels the outline reaches past the plain text on every side
};

class TextCache final : public TextRasterizer {
 public:
  static constexpr std::size_t kDefaultCapacity = 256;  // textures kept

  // `fonts` must outlive the cache.
  explicit TextCache(FontCache& fonts, std::size_t capacity = kDefaultCapacity);
  ~TextCache() override;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  void drawText(SDL_Renderer& renderer, const TextPlacement& placement) override;
  void releaseTextures(SDL_Renderer& renderer) override;

  // The texture of `text` at `pixelSize` in `color`, made on a miss; nullptr for empty text
  // or a failure (logged once: failures are cached too). Valid until it is evicted, which
  // takes `capacity` other strings.
  // `outlinePixels` (rounded; a width above 0 is at least 1 pixel) draws the outline in
  // `outlineColor` around it.
  const TextTexture* rasterize(SDL_Renderer* renderer, const std::string& text, float pixelSize, Color color,
                               float outlinePixels = 0.f, Color outlineColor = {});
  // The whole pixels of outline drawn for `outlinePixels`.
  static int toOutlinePixels(float outlinePixels);
  // Width and line height in pixels (no renderer needed).
  Vec2 measure(const std::string& text, float pixelSize) { return fonts_.measure(text, pixelSize); }

  // Frees every texture.
  void clear();
  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    std::uint32_t rgba = 0;
    int outline = 0;
    std::uint32_t outlineRgba = 0;
    SDL_Renderer* renderer = nullptr;
  };
  struct KeyView {
    std::string_view text;
    int pixelSize = 0;
    std::uint32_t rgba = 0;
    int outline = 0;
    std::uint32_t outlineRgba = 0;
    SDL_Renderer* renderer = nullptr;
  };
  // Transparent hashing and equality, so a lookup builds no string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(view(k)); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const;
    bool operator()(const Key& a, const Key& b) const { return (*this)(view(a), view(b)); }
    bool operator()(const Key& a, const KeyView& b) const { return (*this)(view(a), b); }
    bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, view(b)); }
  };
  struct Entry {
    Key key;
    TextTexture texture;
  };
  static KeyView view(const Key& k) { return {k.text, k.pixelSize, k.rgba, k.outline, k.outlineRgba, k.renderer}; }
  // The string's surface, outlined when asked; nullptr on a failure (logged).
  SDL_Surface* render(const std::string& text, float pixelSize, SDL_Color color, int outline, SDL_Color outlineColor);
  static std::uint32_t packColor(Color c);
  void evictOldest();

  FontCache& fonts_;
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash, KeyEqual> index_;
};

}  // namespace platform
