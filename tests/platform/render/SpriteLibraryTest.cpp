// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgHeader.h"

using namespace platform;

namespace {

// Checks how SVG art becomes sprites. SvgHeader reads size, pivot and texel scale from the text of
// the root element, or gives a reason why it can't; SpriteLibrary turns files and SVG text into
// named sprites, at 100 art pixels per unit. The library is reached through static calls, so the
// tests use names of their own and compare its size before and after a call, not with a fixed
// number.
const std::filesystem::path kArt = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "tests/platform/render/fixtures/art";

struct HeaderCase {
  const char* what;
  const char* text;
  Vec2 size;
  // Empty means the header must report no pivot at all, not a default one.
  std::optional<Vec2> pivot;
  // Cases without data-texel-scale leave this at 1, which is also what the parser must report for
  // a missing attribute.
  float texelScale = 1.f;
};

struct BadCase {
  const char* what;
  const char* text;
  const char* error;  // part of the message
};

}  // namespace

TEST(SvgHeader, ReadsSizeAndPivotFromTheRootElement) {
  // Width and height win where they give a length; percentages don't, so the viewBox steps in.
  // Units are turned into pixels at 96 per inch: 72pt is one inch, so 96. With a width of 200 and
  // a viewBox of 100x50, the height follows as 200 * 50 / 100 = 100. The <svg> inside the comment
  // must not be taken for the root, or that case would read 1x1 instead of 7x9.
  const std::vector<HeaderCase> cases = {
      {"width and height", R"(<svg width="120" height="80"/>)", {120, 80}, {}},
      {"px units, single quotes", R"(<svg width='64px' height='32px'></svg>)", {64, 32}, {}},
      {"physical units at 96 per inch", R"(<svg width="1in" height="72pt">)", {96, 96}, {}},
      {"viewBox only", R"(<svg viewBox="0 0 300 150">)", {300, 150}, {}},
      {"viewBox with commas", R"(<svg viewBox="10,10,40,20">)", {40, 20}, {}},
      {"width only keeps the viewBox aspect", R"(<svg width="200" viewBox="0 0 100 50">)", {200, 100}, {}},
      {"percentages fall back to the viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 30 60">)", {30, 60}, {}},
      {"width and height win over the viewBox", R"(<svg viewBox="0 0 1 1" width="50" height="25">)", {50, 25}, {}},
      {"pivot", R"(<svg width="10" height="10" data-pivot="0.5 0.1">)", {10, 10}, Vec2{0.5f, 0.1f}},
      {"pivot with a comma", R"(<svg width="10" height="10" data-pivot=" 0, 1 ">)", {10, 10}, Vec2{0.f, 1.f}},
      {"texel scale", R"(<svg width="10" height="10" data-texel-scale="0.25">)", {10, 10}, {}, 0.25f},
      {"texel scale of 1", R"(<svg width="10" height="10" data-texel-scale=" 1 ">)", {10, 10}, {}, 1.f},
      {"prolog, comment and doctype",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
       "<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n<svg\n  width=\"7\"\n  height=\"9\">",
       {7, 9},
       {}},
      {"namespace prefix", R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="3" height="4">)", {3, 4}, {}},
      {"child attributes are not the root's",
       R"(<svg viewBox="0 0 5 6"><rect width="100" height="100"/></svg>)",
       {5, 6},
       {}},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto h = SvgHeader::parse(c.text, error);
    // Stops this test on a failure, since h is dereferenced below.
    ASSERT_TRUE(h.has_value()) << error;
    EXPECT_FLOAT_EQ(h->size.x, c.size.x);
    EXPECT_FLOAT_EQ(h->size.y, c.size.y);
    // Presence is compared first, so that the pivot is read just where both sides have one.
    ASSERT_EQ(h->pivot.has_value(), c.pivot.has_value());
    if (c.pivot) {
      EXPECT_EQ(*h->pivot, *c.pivot);
    }
    EXPECT_FLOAT_EQ(h->texelScale, c.texelScale);
  }
}

TEST(SvgHeader, RejectsWhatItCannotSizeWithAReason) {
  // A length that can't be read counts as missing and ends in "no size" when no viewBox helps,
  // while a width of 0 is read and then refused as not positive. For the texel scale, 0 and 1.5
  // are refused here and 1 is accepted above, so the upper end belongs to the range and the lower
  // one doesn't.
  const std::vector<BadCase> cases = {
      {"no element", "just text", "no root element"},
      {"not svg", R"(<html width="1" height="1">)", "not <svg>"},
      {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg">)", "no size"},
      {"percentages without a viewBox", R"(<svg width="50%" height="50%">)", "no size"},
      {"empty viewBox", R"(<svg viewBox="0 0 0 10">)", "no size"},
      {"zero width", R"(<svg width="0" height="10">)", "positive"},
      {"unknown unit", R"(<svg width="3furlongs" height="10">)", "no size"},
      {"one pivot number", R"(<svg width="1" height="1" data-pivot="0.5">)", "data-pivot=\"0.5\""},
      {"pivot not numbers", R"(<svg width="1" height="1" data-pivot="top left">)", "data-pivot"},
      {"texel scale of 0", R"(<svg width="1" height="1" data-texel-scale="0">)", "data-texel-scale=\"0\""},
      {"texel scale over 1", R"(<svg width="1" height="1" data-texel-scale="1.5">)", "at most 1"},
      {"texel scale not a number", R"(<svg width="1" height="1" data-texel-scale="half">)", "data-texel-scale"},
      {"unclosed tag", R"(<svg width="1" height="1")", "malformed or not closed"},
      {"unterminated value", R"(<svg width="1 height="1">)", "malformed or not closed"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(SvgHeader::parse(c.text, error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(SpriteLibrary, LoadsEveryArtFileByPathWithSizeAndPivot) {
  LogCapture log;
  // The result counts the files that gave a sprite, subfolders included: banner and parts/arm, but
  // not the broken one.
  EXPECT_EQ(SpriteLibrary::loadFolder(kArt), 2);
  EXPECT_EQ(SpriteLibrary::artRoot(), kArt);

  const Sprite* banner = SpriteLibrary::find("banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->size.x, 2.5f);  // 250 art pixels at 100 per unit
  EXPECT_FLOAT_EQ(banner->size.y, 1.0f);
  EXPECT_EQ(banner->pivot, (Vec2{0.5f, 0.1f}));
  EXPECT_EQ(SpriteLibrary::source(*banner).file, kArt / "banner.svg");

  // The name is the path below the art folder, with forward slashes and without the extension.
  const Sprite* arm = SpriteLibrary::find("parts/arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_FLOAT_EQ(arm->size.x, 3.f);
  EXPECT_FLOAT_EQ(arm->size.y, 1.5f);
  EXPECT_EQ(arm->pivot, (Vec2{0.5f, 0.5f}));
  // A sprite's id is its index in all(), and find() returns the address of that same element, not
  // of a copy.
  EXPECT_EQ(&SpriteLibrary::all()[arm->id], arm);

  // The broken file is named in the log and left out; other files are not sprites.
  EXPECT_TRUE(log.contains("broken.svg")) << "no error naming the broken file";
  EXPECT_EQ(SpriteLibrary::find("broken"), nullptr);
  EXPECT_EQ(SpriteLibrary::find("parts/notes"), nullptr);

  // Loading again finds the same sprites and adds none.
  const std::size_t count = SpriteLibrary::all().size();
  // Still 2 although nothing is added: the result counts sprites found for the files, not new
  // ones. The pointer from the first load must stay good too.
  EXPECT_EQ(SpriteLibrary::loadFolder(kArt), 2);
  EXPECT_EQ(SpriteLibrary::all().size(), count);
  EXPECT_EQ(SpriteLibrary::find("banner"), banner);
}

TEST(SpriteLibrary, UnknownNamesWarnOnceAndAddedSpritesKeepTheirPlace) {
  LogCapture log;
  EXPECT_EQ(SpriteLibrary::find("nowhere/ghost"), nullptr);
  EXPECT_EQ(SpriteLibrary::find("nowhere/ghost"), nullptr);
  // Two failed lookups leave one line, so code that asks for a missing sprite again and again
  // doesn't flood the log.
  EXPECT_EQ(log.count("nowhere/ghost"), 1);

  // The size given here is already in units, so it is kept as it is and not divided by 100 as SVG
  // sizes are.
  const Sprite* a = SpriteLibrary::add("generated/a", {2.f, 3.f}, {0.f, 1.f});
  ASSERT_NE(a, nullptr);
  // Growing the library never moves a sprite.
  for (int i = 0; i < 100; ++i) SpriteLibrary::add("generated/filler" + std::to_string(i), {1.f, 1.f});
  EXPECT_EQ(SpriteLibrary::find("generated/a"), a);
  EXPECT_EQ(a->size, (Vec2{2.f, 3.f}));
  // A taken name keeps its sprite.
  EXPECT_EQ(SpriteLibrary::add("generated/a", {9.f, 9.f}), a);
  EXPECT_EQ(a->size, (Vec2{2.f, 3.f}));
  // A sprite added from code has no file behind it, and its source says so with an empty path.
  EXPECT_TRUE(SpriteLibrary::source(*a).file.empty());

  const Sprite* svg = SpriteLibrary::addSvg("generated/svg", R"(<svg width="50" height="200" data-pivot="0 0"/>)");
  ASSERT_NE(svg, nullptr);
  // 50x200 art pixels at 100 per unit give 0.5x2, the same scale as for files.
  EXPECT_EQ(svg->size, (Vec2{0.5f, 2.f}));
  EXPECT_EQ(svg->pivot, (Vec2{0.f, 0.f}));
  // Text without a usable size adds no sprite: the caller gets null and the log names the sprite.
  EXPECT_EQ(SpriteLibrary::addSvg("generated/bad", "<svg>"), nullptr);
  EXPECT_TRUE(log.contains("generated/bad"));
}
