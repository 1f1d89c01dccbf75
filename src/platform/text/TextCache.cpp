// SPDX-License-Identifier: MIT
#include "platform/text/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"

namespace platform {

TextCache::TextCache(FontCache& fonts, std::size_t capacity)
    : fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 1)) {}

TextCache::~TextCache() { clear(); }

void TextCache::releaseTextures(SDL_Renderer& renderer) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->key.renderer != &renderer) {
      ++it;
      continue;
    }
    if (it->texture.texture != nullptr) SDL_DestroyTexture(it->texture.texture);
    index_.erase(it->key);
    it = entries_.erase(it);
  }
}

void TextCache::drawText(SDL_Renderer& renderer, const TextPlacement& placement) {
  const DrawItem* item = placement.item;
  if (item == nullptr || item->text == nullptr) return;
  const TextTexture* t =
      rasterize(&renderer, *item->text, placement.fontPixels, item->tint, placement.outlinePixels, item->outlineColor);
  if (t == nullptr) return;
  const auto w = static_cast<float>(t->width);
  const auto h = static_cast<float>(t->height);
  // Placed by the plain text's extent; the outline reaches past it on every side.
  const auto rim = static_cast<float>(t->outline);
  float x = placement.x - rim;
  if (item->align == TextAlign::Center) x += (placement.width - (w - 2.f * rim)) * 0.5f;
  if (item->align == TextAlign::Right) x += placement.width - (w - 2.f * rim);
  const float y = placement.y + (placement.height - h) * 0.5f;
  const SDL_FRect dst{x, y, w, h};
  const int flip = (item->flipX ? SDL_FLIP_HORIZONTAL : 0) | (item->flipY ? SDL_FLIP_VERTICAL : 0);
  if (placement.angle == 0.f && flip == 0) {
    SDL_RenderCopyF(&renderer, t->texture, nullptr, &dst);
    return;
  }
  // The rotation centre is given relative to the item's rectangle; SDL wants it relative to
  // the text's own.
  const SDL_FPoint center{placement.center.x - (x - placement.x), placement.center.y - (y - placement.y)};
  SDL_RenderCopyExF(&renderer, t->texture, nullptr, &dst, placement.angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void TextCache::clear() {
  for (Entry& e : entries_) {
    if (e.texture.texture != nullptr) SDL_DestroyTexture(e.texture.texture);
  }
  index_.clear();
  entries_.clear();
}

std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
  // Boost-style mixing of the four parts.
  std::size_t h = std::hash<std::string_view>{}(k.text);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.pixelSize));
  mix(k.rgba);
  mix(static_cast<std::size_t>(k.outline));
  mix(k.outlineRgba);
  mix(std::hash<const void*>{}(k.renderer));
  return h;
}

bool TextCache::KeyEqual::operator()(const KeyView& a, const KeyView& b) const {
  return a.pixelSize == b.pixelSize && a.rgba == b.rgba && a.outline == b.outline && a.outlineRgba == b.outlineRgba &&
         a.renderer == b.renderer && a.text == b.text;
}

std::uint32_t TextCache::packColor(Color c) {
  const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.f)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

void TextCache::evictOldest() {
  Entry& oldest = entries_.back();
  if (oldest.texture.texture != nullptr) SDL_DestroyTexture(oldest.texture.texture);
  index_.erase(oldest.key);
  entries_.pop_back();
}

int TextCache::toOutlinePixels(float outlinePixels) {
  if (!(outlinePixels > 0.f)) return 0;
  return std::clamp(static_cast<int>(std::lround(outlinePixels)), 1, FontCache::kMaxPixelSize);
}

SDL_Surface* TextCache::render(const std::string& text, float pixelSize, SDL_Color color, int outline,
                               SDL_Color outlineColor) {
  TTF_Font* font = fonts_.font(pixelSize);
  if (font == nullptr) return nullptr;
  SDL_Surface* plain = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (plain == nullptr || outline == 0) return plain;
  TTF_Font* rimFont = fonts_.font(pixelSize, outline);
  SDL_Surface* rim = rimFont != nullptr ? TTF_RenderUTF8_Blended(rimFont, text.c_str(), outlineColor) : nullptr;
  if (rim == nullptr) return plain;  // the text without its outline rather than none
  // The outlined glyphs are the plain ones grown by `outline` on every side: the plain text,
  // blended over them at that offset, sits in the middle of its rim.
  SDL_SetSurfaceBlendMode(plain, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outline, outline, plain->w, plain->h};
  SDL_BlitSurface(plain, nullptr, rim, &at);
  SDL_FreeSurface(plain);
  return rim;
}

const TextTexture* TextCache::rasterize(SDL_Renderer* renderer, const std::string& text, float pixelSize, Color color,
                                        float outlinePixels, Color outlineColor) {
  if (text.empty() || renderer == nullptr) return nullptr;
  const int px = FontCache::toPixelSize(pixelSize);
  const std::uint32_t rgba = packColor(color);
  const int outline = outlineColor.a > 0.f ? toOutlinePixels(outlinePixels) : 0;
  const std::uint32_t outlineRgba = outline > 0 ? packColor(outlineColor) : 0;
  if (auto it = index_.find(KeyView{text, px, rgba, outline, outlineRgba, renderer}); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->texture.texture != nullptr ? &it->second->texture : nullptr;
  }

  if (fonts_.font(pixelSize) == nullptr) return nullptr;
  const auto sdl = [](std::uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                     static_cast<Uint8>(c)};
  };
  TextTexture made;
  if (SDL_Surface* surface = render(text, pixelSize, sdl(rgba), outline, sdl(outlineRgba)); surface != nullptr) {
    made = {SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, 0};
    // The surface is the outlined one only when the outline could be drawn.
    TTF_Font* plainFont = fonts_.font(pixelSize);
    if (outline > 0 && plainFont != nullptr && surface->h > TTF_FontHeight(plainFont)) made.outline = outline;
    SDL_FreeSurface(surface);
    if (made.texture == nullptr) Log::warning("text: cannot make a texture for \"{}\": {}", text, SDL_GetError());
  } else {
    Log::warning("text: cannot render \"{}\" at {} px: {}", text, px, TTF_GetError());
  }
  // The blended surface carries coverage in its alpha; the texture must blend.
  if (made.texture != nullptr) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);

  // A failure is cached too (with no texture), so a string that cannot be drawn is reported
  // once instead of every frame.
  if (entries_.size() >= capacity_) evictOldest();
  entries_.push_front(Entry{Key{text, px, rgba, outline, outlineRgba, renderer}, made});
  index_.emplace(entries_.front().key, entries_.begin());
  return made.texture != nullptr ? &entries_.front().texture : nullptr;
}

}  // namespace platform
