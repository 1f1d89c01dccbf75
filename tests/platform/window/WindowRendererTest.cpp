// SPDX-License-Identifier: MIT
// Frames drawn by the window renderer, read back pixel by pixel, on OpenGL and on software.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/WindowRenderer.h"
#include "platform/window/WindowSystem.h"
#include "support/TempFolder.h"

using namespace platform;
using testing_support::colourOf;
using testing_support::pixelAt;
using testing_support::squareSvg;
using testing_support::testWindowOptions;

namespace {

// 640x360 output: 36 pixels per world unit, the world origin at (320, 180).
constexpr int kW = 640;
// At 36 pixels a unit the picture is 10 world units high. A canvas of 1920x1080 units lands on it
// at a third of its size.
constexpr int kH = 360;

// One expected pixel, in output pixels with y pointing down, and the letter colourOf gives for it:
// 'r', 'g', 'b', or 'k' for black.
struct Sample {
  int x, y;
  char colour;
};

// Reads the renderer's present contents, so it must run after the draw it judges and before
// anything else is drawn. A wrong pixel is reported with its place and the rest are still checked.
void expectSamples(SDL_Renderer& r, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) {
    EXPECT_EQ(colourOf(pixelAt(r, s.x, s.y)), s.colour) << "at (" << s.x << ", " << s.y << ")";
  }
}

// The parameter is the name of the renderer to ask for, so each test of this suite runs once for
// every name in the instantiation below.
class WindowFrame : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(WindowFrame, OverlappingSpritesShowTheOneInFront) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  const Sprite* red = SpriteLibrary::addSvg("test/window/red", squareSvg("#ff0000"));
  const Sprite* blue = SpriteLibrary::addSvg("test/window/blue", squareSvg("#0000ff"));
  ASSERT_TRUE(red && blue);
  WindowRenderer renderer(window->renderer());

  struct Case {
    const char* what;
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    char front;
  };
  // Every pair crosses layer, order and submission differently. In the third case the orders -100
  // and 100 would put blue in front, so red can win only if the layer is compared first.
  const std::vector<Case> cases = {
      {"higher order in front", "MonsterLayer1", 0, "MonsterLayer1", 1, 'b'},
      {"higher order in front, other way", "MonsterLayer1", 5, "MonsterLayer1", -5, 'r'},
      {"later layer beats any order", "MonsterLayer4", -100, "MonsterLayer3", 100, 'r'},
      {"ties go to the later submission", "Default", 0, "Default", 0, 'b'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Red 1x1 at the origin covers x 302..338; blue half a unit right covers 320..356.
    DrawList list;
    // Red is submitted first in every case. With equal layer and order blue must therefore end up
    // in front, which holds only while sort() keeps the submission order of equal items.
    list.add({.layer = sortingLayerIndex(c.redLayer), .order = c.redOrder, .sprite = red, .position = {0.f, 0.f}});
    list.add({.layer = sortingLayerIndex(c.blueLayer), .order = c.blueOrder, .sprite = blue, .position = {0.5f, 0.f}});
    list.sort();
    renderer.draw(list, {});
    // The squares overlap in x 320..338. Pixel 310 lies in red alone, 348 in blue alone, and 329
    // in both, so only the middle one depends on the order; (100, 100) is background.
    expectSamples(window->renderer(), {{310, 180, 'r'}, {329, 180, c.front}, {348, 180, 'b'}, {100, 100, 'k'}});
  }
  // Four draws with the same two sprites still need a single page: pictures are placed once and
  // then reused.
  EXPECT_EQ(renderer.atlas().pageCount(), 1);
}

TEST_P(WindowFrame, PlacesPivotFlipsAngleAndPartsLikeTheTransformSays) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  // 2x1 units, red left half, blue right half, pivot at the bottom-left corner.
  const Sprite* halves = SpriteLibrary::addSvg(
      "test/window/halves",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" data-pivot="0 0">)"
      R"(<rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/></svg>)");
  ASSERT_NE(halves, nullptr);
  WindowRenderer renderer(window->renderer());

  struct Case {
    const char* what;
    DrawItem item;
    std::vector<Sample> samples;
  };
  // Size and pivot are spelled out from the sprite, so that a case can replace either. Unchanged,
  // the item covers x 320..392 and y 144..180, with the centre of the red half at (338, 162) and
  // that of the blue half at (374, 162).
  const DrawItem base{.sprite = halves, .position = {0.f, 0.f}, .size = halves->size, .pivot = halves->pivot};
  // Copies the base item, lets the case change the copy and returns it, so a case differs from the
  // base in the fields it names and in nothing else.
  const auto with = [&base](auto change) {
    DrawItem i = base;
    change(i);
    return i;
  };
  // Samples sit at the centres of the halves, or where a half would be if the change were ignored.
  // For 90 degrees, the red centre at (0.5, 0.5) units turns to (-0.5, 0.5), pixel (302, 162), and
  // the blue one at (1.5, 0.5) turns to (-0.5, 1.5), pixel (302, 126).
  const std::vector<Case> cases = {
      {"as drawn: up and right of the pivot",
       base,
       {{338, 162, 'r'}, {374, 162, 'b'}, {302, 162, 'k'}, {338, 190, 'k'}}},
      {"flipX mirrors about the pivot",
       with([](DrawItem& i) { i.flipX = true; }),
       {{302, 162, 'r'}, {266, 162, 'b'}, {338, 162, 'k'}}},
      {"flipY mirrors about the pivot",
       with([](DrawItem& i) { i.flipY = true; }),
       {{338, 198, 'r'}, {374, 198, 'b'}, {338, 162, 'k'}}},
      {"90 degrees turns counter-clockwise about the pivot",
       with([](DrawItem& i) { i.angle = 90.f; }),
       {{302, 162, 'r'}, {302, 126, 'b'}, {338, 162, 'k'}}},
      {"the left half of the part", with([](DrawItem& i) { i.u1 = 0.5f; }), {{338, 162, 'r'}, {374, 162, 'k'}}},
      {"the right half stays in its place", with([](DrawItem& i) { i.u0 = 0.5f; }), {{338, 162, 'k'}, {374, 162, 'b'}}},
      {"the bottom half of a flipped part",
       with([](DrawItem& i) {
         // v counts from the bottom: 0..0.5 keeps rows 162..180, so 171 is drawn and 153 stays
         // black.
         i.v1 = 0.5f;
         i.flipX = true;
       }),
       {{302, 171, 'r'}, {302, 153, 'k'}, {266, 171, 'b'}}},
      {"another pivot",
       with([](DrawItem& i) {
         // The pivot is a fraction of the size with (1, 1) at the top-right, so the picture now
         // hangs down and left of the origin, over x 248..320 and y 180..216.
         i.pivot = {1.f, 1.f};
       }),
       {{266, 198, 'r'}, {302, 198, 'b'}, {338, 162, 'k'}}},
      {"canvas units through the letterbox",
       with([](DrawItem& i) {
         // Canvas units are a third of a pixel here: the position (960, 540) is pixel (320, 180),
         // and 200x100 units cover about 67x33 pixels, which puts the border between the halves
         // near x 353.
         i.space = DrawSpace::Canvas;
         i.position = {960.f, 540.f};
         i.size = {200.f, 100.f};
       }),
       {{336, 165, 'r'}, {370, 165, 'b'}, {300, 165, 'k'}}},
      {"tinted",
       with([](DrawItem& i) {
         // The tint multiplies the texels. Without a red part it turns the red half black and
         // leaves the blue half as it was.
         i.tint = {0.f, 1.f, 1.f, 1.f};
       }),
       {{338, 162, 'k'}, {374, 162, 'b'}}},
      {"a solid rectangle ignores the sprite",
       with([](DrawItem& i) {
         // Size and pivot still count for a rectangle, so it fills the same 72x36 pixels in its
         // tint alone.
         i.kind = DrawKind::Rect;
         i.tint = {0.f, 1.f, 0.f, 1.f};
       }),
       {{338, 162, 'g'}, {374, 162, 'g'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.add(c.item);
    renderer.draw(list, {});
    expectSamples(window->renderer(), c.samples);
  }
}

TEST_P(WindowFrame, BarsStayBlackAndTheCanvasDrawsOverTheWorld) {
  std::string why;
  // 4:3: the picture is 640x360 at y 60..420.
  auto window = Window::open(testWindowOptions(kW, 480, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  const Sprite* red = SpriteLibrary::addSvg("test/window/red", squareSvg("#ff0000"));
  WindowRenderer renderer(window->renderer());
  DrawList list;
  // 40 units are 1440 pixels, far more than the window in both directions. Black at y 30 and 450
  // therefore proves that drawing is clipped to the picture.
  list.add({.kind = DrawKind::Rect, .layer = 0, .size = {40.f, 40.f}, .tint = {0.f, 1.f, 0.f, 1.f}});
  // Gets a high layer and order on purpose: were the canvas sorted by layer together with the
  // world, this square would hide the blue rectangle added next.
  list.add({.layer = sortingLayerIndex("Overlay"), .order = 1000, .sprite = red, .position = {0.f, 0.f}});
  // A canvas rectangle on the lowest layer, over the right part of the red square.
  list.add({.kind = DrawKind::Rect,
            .space = DrawSpace::Canvas,
            .layer = 0,
            .position = {1056.f, 540.f},
            .size = {192.f, 108.f},
            .tint = {0.f, 0.f, 1.f, 1.f}});
  list.sort();
  renderer.draw(list, {});
  // The origin is at (320, 240) in this window, so red covers x 302..338. The canvas rectangle is
  // centred at 1056 / 3 = 352 and 64 pixels wide, x 320..384. At x 330 both lie on top of each
  // other and blue must win.
  expectSamples(window->renderer(), {{320, 30, 'k'},
                                     {320, 450, 'k'},
                                     {320, 70, 'g'},
                                     {10, 240, 'g'},
                                     {310, 240, 'r'},
                                     {330, 240, 'b'},
                                     {370, 240, 'b'}});
  // The bar's height in output pixels: (480 - 360) / 2.
  EXPECT_EQ(renderer.letterbox().y, 60.f);
}

TEST_P(WindowFrame, FrameStatsCountTheCopiesAndThePixelsTheyCoverInsideThePicture) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  const Sprite* red = SpriteLibrary::addSvg("test/window/red", squareSvg("#ff0000"));
  WindowRenderer renderer(window->renderer());
  DrawList list;
  // 36x36 pixels, whole.
  list.add({.sprite = red, .position = {0.f, 0.f}});
  // Past the right edge (x 640): 608..644, 32 pixels of it inside.
  list.add({.sprite = red, .position = {8.5f, 0.f}});
  // Drawn twice: the picture and its glow.
  list.add({.sprite = red, .position = {-3.f, 0.f}, .glow = 1.f});
  // Wholly outside, and wholly transparent: neither is drawn.
  list.add({.sprite = red, .position = {12.f, 0.f}});
  list.add({.sprite = red, .position = {3.f, 0.f}, .tint = {1.f, 1.f, 1.f, 0.f}});
  list.sort();
  renderer.draw(list, {});
  // One for the whole square, one for the clipped square and two for the glowing one.
  EXPECT_EQ(renderer.lastFrameStats().copies, 4);
  // 1296 + 1152 + 2592 = 5040 pixels. A glowing sprite counts its area twice, and the part past
  // the right edge is left out.
  EXPECT_NEAR(renderer.lastFrameStats().pixels, 36.0 * 36.0 + 32.0 * 36.0 + 2.0 * 36.0 * 36.0, 1.0);
  // Each frame counts afresh.
  renderer.draw(DrawList{}, {});
  EXPECT_EQ(renderer.lastFrameStats().copies, 0);
  EXPECT_EQ(renderer.lastFrameStats().pixels, 0.0);
}

TEST_P(WindowFrame, AtlasPagesHoldEveryPictureApartAndRebuildWhenTheScaleMoves) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  // Pictures of 1000x1000 pixels at scale 1 fit four to a page.
  for (int i = 0; i < 9; ++i) {
    SpriteLibrary::addSvg(
        "test/window/big" + std::to_string(i),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000"><circle cx="500" cy="500" r="500"/></svg>)");
  }
  // A sprite with a size but no picture; its entry is expected to point at the atlas's shared
  // white block.
  const Sprite* plain = SpriteLibrary::add("test/window/plain", {1.f, 1.f});
  SpriteAtlas atlas(window->renderer());
  EXPECT_TRUE(atlas.needsRebuild(1.f));
  atlas.build(1.f);
  // Nine pictures at four to a page need three pages. It is a lower bound because build() places
  // the whole library, which may also hold sprites added by other tests.
  EXPECT_GE(atlas.pageCount(), 3);

  constexpr int p = SpriteAtlas::kPadding;
  // The padded rectangles seen so far, by page. Rectangles on different pages may coincide, so
  // they are compared within a page only.
  std::vector<std::vector<SDL_Rect>> taken(static_cast<std::size_t>(atlas.pageCount()));
  for (const Sprite& s : SpriteLibrary::all()) {
    SCOPED_TRACE(s.name);
    const SpriteAtlas::Entry& e = atlas.entry(s);
    ASSERT_GE(e.page, 0);
    // This entry has no texels of its own, so the checks for room and overlap don't apply to it.
    if (&s == plain) {
      EXPECT_EQ(e.page, atlas.white().page);
      EXPECT_EQ(e.rect.x, atlas.white().rect.x);
      continue;
    }
    int pageW = 0, pageH = 0;
    // Bounds are checked against the texture's real size, since a page may be smaller than
    // kPageSize.
    SDL_QueryTexture(atlas.page(e.page), nullptr, nullptr, &pageW, &pageH);
    EXPECT_LE(pageW, SpriteAtlas::kPageSize);
    // The rectangle in an entry leaves the padding out. Testing it with the padding on all sides
    // shows that neighbours keep two paddings apart, and that the padding itself fits on the page.
    const SDL_Rect padded{e.rect.x - p, e.rect.y - p, e.rect.w + 2 * p, e.rect.h + 2 * p};
    EXPECT_GE(padded.x, 0);
    EXPECT_GE(padded.y, 0);
    EXPECT_LE(padded.x + padded.w, pageW);
    EXPECT_LE(padded.y + padded.h, pageH);
    for (const SDL_Rect& other : taken[static_cast<std::size_t>(e.page)])
      EXPECT_FALSE(SDL_HasIntersection(&padded, &other));
    taken[static_cast<std::size_t>(e.page)].push_back(padded);
  }
  const SDL_Rect bigRect = atlas.entry(*SpriteLibrary::find("test/window/big0")).rect;
  EXPECT_EQ(bigRect.w, 1000);
  EXPECT_EQ(bigRect.h, 1000);

  // The scale may drift a little before a rebuild is due: 1.2 and 0.85 are still tolerated after a
  // build at 1, while 1.3 and 0.75 are not.
  EXPECT_FALSE(atlas.needsRebuild(1.2f));
  EXPECT_FALSE(atlas.needsRebuild(0.85f));
  EXPECT_TRUE(atlas.needsRebuild(1.3f));
  EXPECT_TRUE(atlas.needsRebuild(0.75f));
  // The renderer's name is part of the sprite's name, so the second run in one process also adds a
  // sprite the library doesn't hold yet.
  SpriteLibrary::add(std::string("test/window/later-") + GetParam(), {1.f, 1.f});
  EXPECT_TRUE(atlas.needsRebuild(1.f)) << "a sprite added after the build";
}

namespace {

// The buffer holds exactly kW x kH pixels and a null rectangle reads the whole output, so this
// fits only windows opened at that size. The pitch is in bytes: 640 * 4 = 2560.
std::vector<Uint32> wholeFrame(SDL_Renderer& renderer) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(kW) * kH);
  SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                       kW * static_cast<int>(sizeof(Uint32)));
  return pixels;
}

}  // namespace

TEST_P(WindowFrame, AtlasPlacesPicturesWhenFirstDrawnAndReadsThemBackFromTheCacheAsTheyWere) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  const testing_support::TempFolder temp("atlas-cache");
  ASSERT_FALSE(temp.path().empty());
  const std::filesystem::path folder = temp.path() / "atlas";
  // Two pictures too large to share a page at 0.36 pixels per art pixel: soft edges and a gradient, so every texel
  // counts.
  const std::string prefix = std::string("test/cache-") + GetParam();
  // The last piece needs its own raw string delimiter: the text url(#g)" contains the two
  // characters that would end a plain raw string.
  const auto art = [](const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="3000">)"
                       R"(<defs><linearGradient id="g"><stop offset="0" stop-color=")") +
           colour +
           R"("/><stop offset="1" stop-color="#ffffff" stop-opacity="0.3"/></linearGradient></defs>)"
           R"svg(<circle cx="1500" cy="1500" r="1400" fill="url(#g)"/></svg>)svg";
  };
  const Sprite* left = SpriteLibrary::addSvg(prefix + "/a/left", art("#ff0000"));
  const Sprite* right = SpriteLibrary::addSvg(prefix + "/b/right", art("#0000ff"));
  ASSERT_TRUE(left && right);
  DrawList list;
  // Drawn 108 pixels wide around x 248. The atlas still holds it at 3000 * 0.36 = 1080 texels,
  // since the raster size follows the art and the pixel scale and not the size of the item.
  list.add({.sprite = left, .position = {-2.f, 0.f}, .size = {3.f, 3.f}});
  // A rectangle needs the white block, which is why two pictures are placed though one sprite is
  // drawn.
  list.add({.kind = DrawKind::Rect, .position = {0.f, 3.f}, .size = {1.f, 1.f}, .tint = {0.f, 1.f, 0.f, 1.f}});
  list.sort();

  // Draws the list with a new renderer, whose atlas starts empty, so only the cache folder carries
  // anything from one call to the next. `fromCache` says whether the sprite's picture must be
  // found there; the white block never counts as cached.
  const auto drawn = [&](bool fromCache) {
    WindowRenderer renderer(window->renderer(), AtlasCache(folder));
    renderer.draw(list, {});
    const SpriteAtlas& atlas = renderer.atlas();
    EXPECT_EQ(atlas.picturesPlaced(), 2) << "the picture and the white block";
    EXPECT_EQ(atlas.picturesFromCache(), fromCache ? 1 : 0);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.entry(*right).page, -1) << "a picture no frame drew is not placed";
    // The page is cropped to what it holds: 1084 texels square with the padding, the white block beside it.
    EXPECT_LE(atlas.texelCount(), std::size_t{1100} * 1100);
    return wholeFrame(window->renderer());
  };
  const std::vector<Uint32> rasterised = drawn(false);
  ASSERT_FALSE(std::filesystem::is_empty(folder)) << "the rasterised picture is stored";
  // The circle's centre is at x 248 and its radius about 50 pixels. 43 pixels left of the centre
  // is just inside it, where the gradient is still nearly pure red.
  EXPECT_EQ(colourOf(pixelAt(window->renderer(), 320 - 72 - 43, 180)), 'r');
  EXPECT_TRUE(drawn(true) == rasterised) << "a picture read from the cache draws the same frame";

  // Damaged files read as misses: the picture is rasterised again, and stored whole again.
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const auto size = std::filesystem::file_size(file.path());
    std::filesystem::resize_file(file.path(), size / 2);
  }
  // Passing false demands a miss. The same call stores the file again, so the next damage starts
  // from a whole one.
  EXPECT_TRUE(drawn(false) == rasterised);
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    // Opened for reading and writing, which keeps the contents; writing alone would truncate the
    // file.
    std::fstream f(file.path(), std::ios::in | std::ios::out | std::ios::binary);
    // The change is in the middle and the length stays the same, so a check of the file size alone
    // would not notice it.
    f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file.path()) / 2));
    f.write("\x12\x34\x56\x78", 4);  // texels changed in place
  }
  EXPECT_TRUE(drawn(false) == rasterised);
  // Proves that the miss just before wrote a usable file again.
  EXPECT_TRUE(drawn(true) == rasterised);

  // The other picture is placed the first time a frame draws it, on a page of its own.
  WindowRenderer renderer(window->renderer(), AtlasCache(folder));
  renderer.draw(list, {});
  DrawList other;
  other.add({.sprite = right, .position = {2.f, 0.f}, .size = {3.f, 3.f}});
  renderer.draw(other, {});
  EXPECT_EQ(renderer.atlas().pageCount(), 2);
  EXPECT_EQ(colourOf(pixelAt(window->renderer(), 320 + 72 - 43, 180)), 'b');
  // A new screen drops every page; its first frame places what it draws, and only that.
  renderer.screenChanged();
  EXPECT_EQ(renderer.atlas().pageCount(), 0);
  renderer.draw(other, {});
  EXPECT_EQ(renderer.atlas().pageCount(), 1);
  // -1 marks a picture without a place. `left` was on a page before the change, but no frame has
  // drawn it since.
  EXPECT_EQ(renderer.atlas().entry(*left).page, -1);
  EXPECT_EQ(colourOf(pixelAt(window->renderer(), 320 + 72 - 43, 180)), 'b');

  // The pixel scale is part of the key: another scale rasterises afresh, and is kept too.
  SpriteAtlas atlas(window->renderer(), AtlasCache(folder));
  // 3000 art pixels at 0.18 are 540 texels. The folder holds this picture only at 0.36, so the
  // first request must miss.
  atlas.layout(0.18f);
  atlas.require(other);
  EXPECT_EQ(atlas.picturesFromCache(), 0);
  EXPECT_EQ(atlas.entry(*right).rect.w, 540);
  // Laying out again, even at the same scale, gives up the places, so require() has to fetch the
  // picture once more and now finds the stored one.
  atlas.layout(0.18f);
  atlas.require(other);
  EXPECT_EQ(atlas.picturesFromCache(), 1);
  atlas.layout(0.36f);
  atlas.require(other);
  // Found under 0.36, where the renderer above stored it. The count is 1 and not 2 because it
  // starts over with each layout.
  EXPECT_EQ(atlas.picturesFromCache(), 1);
  EXPECT_EQ(atlas.entry(*right).rect.w, 1080);
}

TEST_P(WindowFrame, PicturesThatComeAFewAtATimeShareAPageAgain) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  std::vector<const Sprite*> squares;
  squares.reserve(12);
  for (int i = 0; i < 12; ++i) {
    squares.push_back(SpriteLibrary::addSvg(std::string("test/window/few-") + GetParam() + "/" + std::to_string(i),
                                            squareSvg(i % 2 == 0 ? "#ff0000" : "#0000ff")));
  }
  // No cache: merged pictures are rasterised again.
  WindowRenderer renderer(window->renderer(), AtlasCache(std::filesystem::path()));
  DrawList list;
  // The list is kept between frames, so each frame draws all earlier squares plus one the atlas
  // hasn't seen. Without merging, the pages would pile up as the squares arrive.
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // One more square each frame, 1.3 units apart from the left.
    list.add({.sprite = squares[i], .position = {-7.f + 1.3f * static_cast<float>(i), 0.f}, .size = {1.f, 1.f}});
    list.sort();
    renderer.draw(list, {});
    EXPECT_LE(renderer.atlas().pageCount(), SpriteAtlas::kMaxSmallPages) << "after " << i + 1 << " squares";
  }
  // Merging moves pictures to new places, so the final entries are checked for overlap page by
  // page.
  std::vector<std::vector<SDL_Rect>> taken(static_cast<std::size_t>(renderer.atlas().pageCount()));
  for (const Sprite* s : squares) {
    const SpriteAtlas::Entry& e = renderer.atlas().entry(*s);
    ASSERT_GE(e.page, 0) << s->name;
    for (const SDL_Rect& other : taken[static_cast<std::size_t>(e.page)])
      EXPECT_FALSE(SDL_HasIntersection(&e.rect, &other));
    taken[static_cast<std::size_t>(e.page)].push_back(e.rect);
  }
  // Each square still draws its own colour where it stands (36 pixels a unit, the origin at 320).
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // The same position as above, in pixels: square 0 is at 320 - 252 = 68 and square 11 at about
    // 583. They stand 46.8 pixels apart and are 36 wide, so each sample falls in one square only.
    const int x = 320 + static_cast<int>(std::lround((-7.f + 1.3f * static_cast<float>(i)) * 36.f));
    // Neighbours differ in colour, so an entry left pointing at another square's old place is
    // likely to show.
    EXPECT_EQ(colourOf(pixelAt(window->renderer(), x, 180)), i % 2 == 0 ? 'r' : 'b') << "square " << i;
  }
}

TEST_P(WindowFrame, SmoothArtIsRasterisedAtItsTexelScaleAndDrawnAtItsSize) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  // 400 art pixels: 144 output pixels at this window's 0.36 pixels per art pixel.
  const Sprite* glow = SpriteLibrary::addSvg(
      std::string("test/window/smooth-") + GetParam(),
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" data-texel-scale="0.25">)"
      R"(<rect width="400" height="400" fill="#00ff00"/></svg>)");
  ASSERT_NE(glow, nullptr);
  WindowRenderer renderer(window->renderer(), AtlasCache(std::filesystem::path()));
  DrawList list;
  list.add({.sprite = glow, .position = {0.f, 0.f}, .size = glow->size});
  list.sort();
  renderer.draw(list, {});
  const SpriteAtlas::Entry& e = renderer.atlas().entry(*glow);
  // The software renderer draws unsmoothed, so it keeps every texel. Judged by the renderer the
  // window got: asked for OpenGL, a window falls back to software where no OpenGL context opens.
  const int texels = window->rendererName() == "software" ? 144 : 36;
  // 400 * 0.36 = 144 output pixels; the texel scale of 0.25 makes that 36 texels where it is
  // applied.
  EXPECT_EQ(e.rect.w, texels);
  EXPECT_EQ(e.rect.h, texels);
  // Whatever the texel count, the square is 144 pixels wide on screen, 72 to each side of the
  // centre: 70 is still inside and 76 is outside.
  expectSamples(window->renderer(), {{320, 180, 'g'},
                                     {320 - 70, 180 - 70, 'g'},
                                     {320 + 70, 180 + 70, 'g'},
                                     {320 - 76, 180, 'k'},
                                     {320 + 76, 180, 'k'}});
}

TEST_P(WindowFrame, ScreenshotWritesThePngOfTheCurrentFrame) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH, GetParam()), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  SpriteLibrary::addSvg("test/window/red", squareSvg("#ff0000"));

  Engine engine;
  // The window moves into the system, so from here on it is reached through the engine and
  // `window` is empty.
  auto& system = engine.addSystem<WindowSystem>(std::move(window));
  GameObject& camera = engine.scene().createObject("Camera");
  camera.AddComponent<Camera>();
  camera.transform().setPosition({2.f, 1.f, -10.f});
  GameObject& thing = engine.scene().createObject("Thing");
  thing.transform().setPosition({2.f, 1.f});  // where the camera looks
  // The 1x1 sprite becomes 2x2 units, and standing where the camera looks it lands in the middle
  // of the picture.
  thing.transform().setLocalScale({2.f, 2.f, 1.f});
  thing.AddComponent<SpriteRenderer>().setSprite("test/window/red");
  // The step has to come before the screenshot: it fills the draw list and draws the frame that is
  // saved.
  engine.step(1.0 / 60.0);
  EXPECT_EQ(system.drawList().items().size(), 1u);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("deckguard-shot-" + std::string(GetParam()) + "-" + std::to_string(::getpid()) + ".png");
  // A file left from an earlier run would let the existence check pass without anything having
  // been written.
  std::filesystem::remove(file);
  ASSERT_TRUE(saveScreenshot(file.string()));
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);

  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, kW);
  EXPECT_EQ(png->h, kH);
  // Converted because a PNG may load with another pixel layout; RGBA32 puts the bytes in the order
  // r, g, b, a on any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto at = [rgba](int x, int y) {
    // Rows are `pitch` bytes apart, which may be more than 4 * width.
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y) * rgba->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + offset;
    return testing_support::Rgba{p[0], p[1], p[2], p[3]};
  };
  // The 2x2-unit square is 72 pixels wide, centred.
  EXPECT_EQ(colourOf(at(320, 180)), 'r');
  // The square covers x 284..356 and y 144..216: (290, 150) is just inside its corner and x 280
  // just left of it.
  EXPECT_EQ(colourOf(at(290, 150)), 'r');
  EXPECT_EQ(colourOf(at(280, 180)), 'k');
  // SDL surfaces are freed by hand. The converted one is a separate copy, and `at` reads from it,
  // so it must not be called after this.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

// The renderer's name becomes the test's suffix, and so may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowFrame, testing::Values("opengl", "software"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The engine has no WindowSystem here, so the call must return false and log why, whatever the
// path.
TEST(Screenshot, WithoutAWindowFailsWithAReason) {
  Engine engine;
  LogCapture log;
  EXPECT_FALSE(saveScreenshot("/nonexistent/shot.png"));
  EXPECT_TRUE(log.contains("no window"));
}

TEST(Window, DefaultsToOpenGLAndFallsBackToSoftware) {
  std::string why;
  auto window = Window::open(testWindowOptions(kW, kH), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  const std::string name = window->rendererName();
  EXPECT_TRUE(name == "opengl" || name == "software") << name;
  // The dummy driver has no OpenGL; offscreen has it where EGL is installed.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "dummy") {
    EXPECT_EQ(name, "software");
  }
  // Goes into the test report, which then tells which driver and renderer the run really got.
  RecordProperty("renderer", driver + "/" + name);
  auto software = Window::open(testWindowOptions(kW, kH, "software"), why);
  ASSERT_TRUE(software) << why;
  EXPECT_EQ(software->rendererName(), "software");
  // The window has the picture's own 16:9 shape, so the picture takes the full height and there
  // are no bars.
  EXPECT_EQ(software->pixelLetterbox().height, static_cast<float>(kH));
}
