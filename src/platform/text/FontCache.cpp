// SPDX-License-Identifier: MIT
#include "platform/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

FontCache::FontCache(std::filesystem::path fontFile) : file_(std::move(fontFile)) {
  if (TTF_Init() != 0) {
    Log::error("text: SDL_ttf did not start: {}", TTF_GetError());
    return;
  }
  ttfInit_ = true;
  // Opening one size up front turns a missing or damaged file into one clear error now
  // rather than a silent blank later.
  constexpr float kProbeSize = 16.f;
  // Set before the probe because font() returns nullptr while ok_ is false.
  ok_ = true;
  if (font(kProbeSize) == nullptr) {
    ok_ = false;
    Log::error("text: cannot open font {}: {}", file_.string(), TTF_GetError());
  }
}

FontCache::~FontCache() {
  // Fonts are closed first, while SDL_ttf is still running.
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ttfInit_) TTF_Quit();
}

int FontCache::toPixelSize(float pixelSize) {
  // lround has no defined result for NaN or infinity, so both give the minimum, even positive
  // infinity.
  if (!std::isfinite(pixelSize)) return kMinPixelSize;
  return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixelSize, kMaxPixelSize);
}

TTF_Font* FontCache::font(float pixelSize, int outlinePixels) {
  if (!ok_) return nullptr;
  const int px = toPixelSize(pixelSize);
  const int outline = std::clamp(outlinePixels, 0, kMaxPixelSize);
  // Keyed by the rounded size, so 15.6 and 16.2 share the font opened at 16.
  if (auto it = fonts_.find({px, outline}); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file_.c_str(), px);
  // A failed open is not remembered, so the next call tries the file again.
  if (f == nullptr) return nullptr;
  // The outline is a setting of the font object itself, which is why each width has its own copy.
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fonts_.emplace(std::pair{px, outline}, f);
  return f;
}

Vec2 FontCache::measure(const std::string& text, float pixelSize) {
  if (text.empty()) return {};
  TTF_Font* f = font(pixelSize);
  if (f == nullptr) return {};
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace platform
