// SPDX-License-Identifier: MIT
// Measuring and rasterising with the shipped font. The rasteriser draws into a software
// renderer over a plain surface, so no window or video driver is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/FontCache.h"
#include "platform/text/TextCache.h"

using namespace platform;

namespace {

// Exercises font measuring and the cache of text textures with real glyphs. A FontCache opened on
// the shipped font gives sizes, a TextCache built on it turns strings into textures for a given
// renderer, and a software canvas receives the drawing so that tests can look for ink in its
// pixels. A texture belongs to the renderer it was made with, so a test that draws through the
// cache releases its textures while the canvas still exists.
std::filesystem::path shippedFont() {
  return std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content" / std::string(FontCache::kDefaultFont);
}

// A software renderer over a 32-bit surface, readable pixel by pixel.
class Canvas32 {
 public:
  Canvas32(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Alpha must start at 0 everywhere, because inked() looks at alpha alone. That way black ink
    // counts as well as white.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  // The renderer draws into the surface, so it has to go first.
  ~Canvas32() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A copy would destroy the same renderer and surface a second time.
  Canvas32(const Canvas32&) = delete;
  Canvas32& operator=(const Canvas32&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Columns [x0, x1) holding any pixel with non-zero alpha.
  bool inked(int x0, int x1) const {
    // SDL may hold draw calls back in a batch; without the flush the pixels could still be those
    // from before the drawing.
    SDL_RenderFlush(renderer_);
    const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
    // SDL gives the pitch in bytes, and a row may be padded, so the step between rows comes from
    // the pitch over 4 bytes per pixel and not from the width.
    const int pitch = surface_->pitch / 4;
    for (int y = 0; y < surface_->h; ++y) {
      for (int x = x0; x < x1; ++x) {
        // RGBA8888 is a packed format: read as a Uint32, alpha is the lowest 8 bits whatever the
        // byte order of the machine.
        if ((pixels[y * pitch + x] & 0xffu) != 0) return true;
      }
    }
    return false;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

TEST(FontCache, MeasuresTheShippedFontWithoutAWindow) {
  FontCache fonts(shippedFont());
  ASSERT_TRUE(fonts.ok());
  const Vec2 level = fonts.measure("Level 05", 36.f);
  EXPECT_GT(level.x, 0.f);
  EXPECT_GT(level.y, 0.f);
  const Vec2 longer = fonts.measure("Level 05 of 80", 36.f);
  EXPECT_GT(longer.x, level.x);
  // Height depends on the font and its size, not on which characters are in the string.
  EXPECT_FLOAT_EQ(longer.y, level.y);
  const Vec2 bigger = fonts.measure("Level 05", 72.f);
  // Twice the size gives only roughly twice the width, as glyph metrics need not scale exactly,
  // hence the wide tolerance.
  EXPECT_NEAR(bigger.x / level.x, 2.f, 0.15f);
  EXPECT_EQ(fonts.measure("", 36.f), Vec2{});
}

TEST(FontCache, AMissingFontIsReportedAndMeasuresZero) {
  // Must exist before the FontCache so that a message logged while opening the font is caught.
  LogCapture log;
  FontCache fonts("/nonexistent/NoSuchFont.ttf");
  EXPECT_FALSE(fonts.ok());
  EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
  EXPECT_EQ(fonts.measure("x3", 36.f), Vec2{});
}

TEST(TextCache, RasterisesAtTheMeasuredSizeAndReusesTheTexture) {
  FontCache fonts(shippedFont());
  TextCache cache(fonts);
  Canvas32 target(64, 64);
  const std::string text = "x3";
  const TextTexture* t = cache.rasterize(target.renderer(), text, 40.f, Color::white());
  ASSERT_NE(t, nullptr);
  const Vec2 measured = cache.measure(text, 40.f);
  EXPECT_EQ(t->width, static_cast<int>(measured.x));
  EXPECT_EQ(t->height, static_cast<int>(measured.y));
  SDL_Texture* first = t->texture;
  // The same pointer as before means the second request was a cache hit.
  EXPECT_EQ(cache.rasterize(target.renderer(), text, 40.f, Color::white())->texture, first);
  EXPECT_EQ(cache.size(), 1u);
  // Another colour or size is another texture.
  EXPECT_NE(cache.rasterize(target.renderer(), text, 40.f, Color::black())->texture, first);
  EXPECT_NE(cache.rasterize(target.renderer(), text, 41.f, Color::white())->texture, first);
  // One entry each for white at 40, black at 40 and white at 41.
  EXPECT_EQ(cache.size(), 3u);
  // Empty text has no texture, so a caller must be ready for null.
  EXPECT_EQ(cache.rasterize(target.renderer(), "", 40.f, Color::white()), nullptr);
}

TEST(TextCache, EvictsTheLeastRecentlyUsedString) {
  FontCache fonts(shippedFont());
  // Room for two strings, so the third one forces an eviction.
  TextCache cache(fonts, 2);
  Canvas32 target(64, 64);
  SDL_Texture* a = cache.rasterize(target.renderer(), "A", 30.f, Color::white())->texture;
  cache.rasterize(target.renderer(), "B", 30.f, Color::white());
  // Using A again makes B the oldest, so C pushes B out and A stays.
  EXPECT_EQ(cache.rasterize(target.renderer(), "A", 30.f, Color::white())->texture, a);
  SDL_Texture* c = cache.rasterize(target.renderer(), "C", 30.f, Color::white())->texture;
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.rasterize(target.renderer(), "A", 30.f, Color::white())->texture, a);
  EXPECT_EQ(cache.rasterize(target.renderer(), "C", 30.f, Color::white())->texture, c);

  cache.releaseTextures(*target.renderer());
  EXPECT_EQ(cache.size(), 0u);
}

TEST(TextCache, DrawsTextAlignedInItsRectangle) {
  FontCache fonts(shippedFont());
  TextCache cache(fonts);
  const std::string text = "OK";
  const int width = 400;
  const int half = width / 2;
  for (const TextAlign align : {TextAlign::Left, TextAlign::Right}) {
    // A fresh canvas per alignment, so ink from the first pass cannot satisfy the second.
    Canvas32 target(width, 60);
    DrawItem item;
    item.kind = DrawKind::Text;
    // The item holds a pointer to the string, which therefore has to outlive the draw call.
    item.text = &text;
    item.align = align;
    item.tint = Color::white();
    TextPlacement placement{
        .item = &item, .x = 0.f, .y = 0.f, .width = static_cast<float>(width), .height = 60.f, .fontPixels = 40.f};
    cache.drawText(*target.renderer(), placement);
    const bool left = align == TextAlign::Left;
    EXPECT_EQ(target.inked(0, half), left) << "left half, align " << static_cast<int>(align);
    EXPECT_EQ(target.inked(half, width), !left) << "right half, align " << static_cast<int>(align);
    // The canvas dies at the end of this pass while the cache lives on, so its textures must be
    // let go here.
    cache.releaseTextures(*target.renderer());
  }
}

// An outlined string is one texture: the plain glyphs over SDL_ttf's outline, grown by the
// outline's whole pixels on every side, and placed so that the plain text stays where it
// would be without it.
TEST(TextCache, OutlinesTheGlyphsInOneTextureAroundThePlainText) {
  FontCache fonts(shippedFont());
  TextCache cache(fonts);
  Canvas32 target(400, 80);
  const TextTexture* plain = cache.rasterize(target.renderer(), "Wave 2/3", 30.f, Color::white());
  ASSERT_NE(plain, nullptr);
  // Copied out because the texture record belongs to the cache, which is about to take in more
  // entries.
  const int plainWidth = plain->width;
  const int plainHeight = plain->height;
  EXPECT_EQ(plain->outline, 0);
  const TextTexture* outlined =
      cache.rasterize(target.renderer(), "Wave 2/3", 30.f, Color::white(), 2.6f, Color::black());
  ASSERT_NE(outlined, nullptr);
  // 2.6 becomes 3 whole pixels, and 3 on each side makes both dimensions 6 larger.
  EXPECT_EQ(outlined->outline, 3) << "whole output pixels";
  EXPECT_EQ(outlined->width, plainWidth + 6);
  EXPECT_EQ(outlined->height, plainHeight + 6);
  EXPECT_NE(cache.rasterize(target.renderer(), "Wave 2/3", 30.f, Color::white(), 2.f, Color::black()), outlined)
      << "another width is another texture";
  // Plain rounding would turn 0.2 into 0 and lose the outline; only a width of zero means none.
  EXPECT_EQ(TextCache::toOutlinePixels(0.2f), 1) << "a thin outline still shows";
  EXPECT_EQ(TextCache::toOutlinePixels(0.f), 0);

  // Left-aligned at x 20: the plain text starts there, its rim a few pixels before.
  const std::string text = "Wave";
  // Scans single columns from the left; a blank canvas yields the full width, which cannot be
  // mistaken for a real start.
  const auto firstInked = [](const Canvas32& c, int width) {
    for (int x = 0; x < width; ++x) {
      if (c.inked(x, x + 1)) return x;
    }
    return width;
  };
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = &text;
  item.align = TextAlign::Left;
  item.tint = Color::white();
  TextPlacement at{.item = &item, .x = 20.f, .y = 0.f, .width = 300.f, .height = 80.f, .fontPixels = 30.f};
  Canvas32 bare(400, 80);
  cache.drawText(*bare.renderer(), at);
  const int plainStart = firstInked(bare, 400);
  item.outlineColor = Color::black();
  at.outlinePixels = 3.f;
  Canvas32 rimmed(400, 80);
  cache.drawText(*rimmed.renderer(), at);
  const int rimStart = firstInked(rimmed, 400);
  // At or after 20 and not exactly 20, since a glyph may leave some blank space before its first
  // ink.
  EXPECT_GE(plainStart, 20);
  EXPECT_LT(rimStart, plainStart);
  // Three pixels of outline plus one of slack.
  EXPECT_GE(rimStart, plainStart - 4);
  // One cache served three renderers here, so each gets its own release.
  cache.releaseTextures(*bare.renderer());
  cache.releaseTextures(*rimmed.renderer());
  cache.releaseTextures(*target.renderer());
}
