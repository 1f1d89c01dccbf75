// SPDX-License-Identifier: MIT
// The game's font, opened with SDL_ttf once per pixel size and kept open. Measuring needs no
// window, so headless runs and tests measure text exactly as the window would draw it.
// SDL_ttf is initialised for as long as a FontCache lives (its init is reference-counted).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"

struct _TTF_Font;

namespace platform {

class FontCache {
 public:
  // The shipped font, relative to the content folder (SIL Open Font License, see
  // content/fonts/OFL.txt).
  static constexpr std::string_view kDefaultFont = "fonts/Comfortaa-Bold.ttf";
  // Sizes are whole pixels in this range; others are clamped into it.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

  // Checks that `fontFile` opens; a missing or broken file logs an error naming it and
  // leaves the cache empty (ok() false), so text measures as zero and draws nothing.
  explicit FontCache(std::filesystem::path fontFile);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& file() const { return file_; }

  // The font at `pixelSize` (rounded, clamped), opened on first use; nullptr when !ok().
  // With `outlinePixels` above 0 it is a copy of the font set to draw the glyphs' outline that
  // many whole pixels wide (SDL_ttf's outline), kept open beside the plain one.
  _TTF_Font* font(float pixelSize, int outlinePixels = 0);
  // Width and line height in pixels of UTF-8 `text` at `pixelSize`; zero for empty text.
  Vec2 measure(const std::string& text, float pixelSize);

  static int toPixelSize(float pixelSize);

 private:
  std::filesystem::path file_;
  std::map<std::pair<int, int>, _TTF_Font*> fonts_;  // by pixel size and outline
  bool ttfInit_ = false;
  bool ok_ = false;
};

}  // namespace platform
