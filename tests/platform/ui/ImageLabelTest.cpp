// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"

using namespace platform;
using testing_support::UIFixture;

using ImageDraw = UIFixture;

namespace {
constexpr Vec2 kBarCenter{960.f, 540.f};
constexpr Vec2 kBarSize{400.f, 40.f};
// The lower corner of the bar, half its size from the centre: 960 - 200 = 760 and 540 - 20 = 520.
constexpr Vec2 kBarMin{760.f, 520.f};
}  // namespace

// A partial fill does not shrink the item: position and size stay those of the whole bar, and the
// u and v ranges alone say which part shows. Whoever reads a DrawItem must therefore cut the
// rectangle by those ranges.
TEST_F(ImageDraw, AFilledImageKeepsItsRectangleAndShowsItsShareThroughTextureCoordinates) {
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    // When false, no item is expected at all and the four coordinates of the row are not read.
    bool drawn;
    float u0, v0, u1, v1;
  };
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  // Start keeps the range from 0 to the amount, End the range from 1 - amount to 1: a vertical End
  // fill of 0.25 shows v 0.75..1. The axis that is not filled keeps its full 0..1.
  const Case cases[] = {
      {M::Horizontal, O::Start, 0.f, false, 0, 0, 0, 0},
      {M::Horizontal, O::Start, 0.5f, true, 0.f, 0.f, 0.5f, 1.f},
      {M::Horizontal, O::Start, 1.f, true, 0.f, 0.f, 1.f, 1.f},
      {M::Horizontal, O::End, 0.5f, true, 0.5f, 0.f, 1.f, 1.f},
      {M::Vertical, O::Start, 0.f, false, 0, 0, 0, 0},
      {M::Vertical, O::Start, 0.5f, true, 0.f, 0.f, 1.f, 0.5f},
      {M::Vertical, O::Start, 1.f, true, 0.f, 0.f, 1.f, 1.f},
      {M::Vertical, O::End, 0.25f, true, 0.f, 0.75f, 1.f, 1.f},
      {M::Horizontal, O::Start, 1.5f, true, 0.f, 0.f, 1.f, 1.f},  // clamped
  };
  // One image serves every row, so each pass sets method, origin and amount again; a field left
  // out would carry over from the row before.
  Image& bar = *box("HealthFill", kBarCenter, kBarSize).GetComponent<Image>();
  bar.sprite = SpriteLibrary::add("test/bar_fill", {4.f, 0.4f});
  bar.type = Image::Type::Filled;
  for (const auto& c : cases) {
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.fillAmount = c.amount;
    const DrawList list = drawn();
    // The rows share the same expectation lines, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                    << static_cast<int>(c.origin) << " amount " << c.amount);
    // An ASSERT, because items()[0] is read below and an empty list has no such element.
    ASSERT_EQ(list.items().size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.kind, DrawKind::Sprite);
    EXPECT_EQ(item.space, DrawSpace::Canvas);
    EXPECT_EQ(item.position, kBarMin);
    EXPECT_EQ(item.size, kBarSize);
    EXPECT_FLOAT_EQ(item.u0, c.u0);
    EXPECT_FLOAT_EQ(item.v0, c.v0);
    EXPECT_FLOAT_EQ(item.u1, c.u1);
    EXPECT_FLOAT_EQ(item.v1, c.v1);
  }
}

TEST_F(ImageDraw, AMaskCutsTheTextureCoordinatesAndDropsWhatLiesOutside) {
  GameObject& viewport = rect("Viewport", {.anchorMin = {0.f, 0.f},
                                           .anchorMax = {0.f, 0.f},
                                           .pivot = {0.f, 0.f},
                                           .anchoredPosition = {0.f, 0.f},
                                           .sizeDelta = {500.f, 500.f}});
  viewport.AddComponent<RectMask>();
  // The mask's edge at x 500 falls 100 units into this 200-wide box, hence u1 = 100 / 200 = 0.5.
  box("HalfOut", {500.f, 250.f}, {200.f, 100.f}, &viewport);  // x 400..600
  // Spans x 700..900, wholly past the mask's edge, so it adds no item and the list holds one.
  box("Outside", {800.f, 250.f}, {200.f, 100.f}, &viewport);
  const DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  // Like a filled image, a masked one keeps its uncut rectangle: the corner is (500 - 100, 250 -
  // 50) and the width stays 200.
  EXPECT_EQ(item.position, (Vec2{400.f, 200.f}));
  EXPECT_EQ(item.size, (Vec2{200.f, 100.f}));
  EXPECT_FLOAT_EQ(item.u0, 0.f);
  EXPECT_FLOAT_EQ(item.u1, 0.5f);
}

TEST_F(ImageDraw, PreserveAspectFitsTheSpriteAboutThePivot) {
  Image& icon = *box("Icon", {960.f, 540.f}, {400.f, 100.f}).GetComponent<Image>();
  icon.sprite = SpriteLibrary::add("test/square_icon", {1.f, 1.f});
  icon.preserveAspect = true;
  const DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 1u);
  // The square sprite is limited by the shorter side of the 400x100 box, so it is drawn 100x100.
  EXPECT_EQ(list.items()[0].size, (Vec2{100.f, 100.f}));
  // The fitted square stays centred on the pivot at (960, 540): 960 - 50 = 910 and 540 - 50 = 490.
  EXPECT_EQ(list.items()[0].position, (Vec2{910.f, 490.f}));
}

TEST_F(ImageDraw, ParentsDrawBeforeChildrenAndInvisibleGraphicsDrawNothing) {
  GameObject& panel = box("Panel", {960.f, 540.f}, {600.f, 400.f});
  // The blocker covers the canvas and stays active, but its clear colour keeps it out of the list,
  // which is why two items are expected and not three.
  box("Blocker", {960.f, 540.f}, {1920.f, 1080.f}).GetComponent<Image>()->color = Color::clear();
  GameObject& title = rect("Title", {.anchoredPosition = {0.f, 150.f}, .sizeDelta = {300.f, 60.f}}, &panel);
  Label& label = title.AddComponent<Label>();
  label.setText("LEVEL 05");
  label.fontSize = 48.f;
  label.alignment = TextAlign::Left;
  const DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 2u);
  // The panel has no sprite, so its image comes out as a plain Rect.
  EXPECT_EQ(list.items()[0].kind, DrawKind::Rect);
  const DrawItem& text = list.items()[1];
  EXPECT_EQ(text.kind, DrawKind::Text);
  // The item holds its text by pointer, so the test stops here on null before the next line
  // dereferences it.
  ASSERT_NE(text.text, nullptr);
  EXPECT_EQ(*text.text, "LEVEL 05");
  EXPECT_FLOAT_EQ(text.fontSize, 48.f);
  EXPECT_EQ(text.align, TextAlign::Left);
  // The title is anchored at the panel's centre: its own centre is (960, 540 + 150), and half of
  // 300x60 less gives (810, 660).
  EXPECT_EQ(text.position, (Vec2{810.f, 660.f}));
  EXPECT_EQ(text.size, (Vec2{300.f, 60.f}));
}

// The outline goes with the text item (the window rasterises it with the glyphs, at the
// output's pixel size); the shadow is one copy behind, outlined in its own colour.
TEST_F(ImageDraw, ALabelWithShadowAndOutlineDrawsTheShadowFirstAndCarriesItsOutline) {
  GameObject& o = rect("Coins", {.anchoredPosition = {0.f, 0.f}, .sizeDelta = {300.f, 60.f}});
  Label& label = o.AddComponent<Label>();
  label.setText("1500");
  label.color = {1.f, 0.9f, 0.2f, 1.f};
  label.shadowColor = {0.f, 0.f, 0.f, 0.5f};
  label.outlineWidth = 2.f;
  o.transform().setLocalScale({1.25f, 1.25f, 1.f});  // the count-up's swell
  DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 2u);
  // Both references point into `list`, so they must not be used once `list` is assigned again
  // below.
  const DrawItem& shadow = list.items().front();
  const DrawItem& main = list.items().back();
  EXPECT_EQ(main.tint, label.color);
  // 36 is the label's default font size, as the test sets none; the scale of 1.25 makes it 45.
  EXPECT_FLOAT_EQ(main.fontSize, 36.f * 1.25f);
  EXPECT_FLOAT_EQ(main.outlineWidth, 2.f * 1.25f) << "the outline swells with the text";
  EXPECT_EQ(main.outlineColor, label.outlineColor);
  EXPECT_EQ(shadow.tint, label.shadowColor);
  EXPECT_EQ(shadow.outlineColor, label.shadowColor);
  EXPECT_EQ(shadow.position - main.position, label.shadowOffset * 1.25f);

  // A fading label fades its outline with it; no outline draws none.
  label.color.a = 0.5f;
  // A clear shadow adds no item, so the label is down to one.
  label.shadowColor = Color::clear();
  list = drawn();
  ASSERT_EQ(list.items().size(), 1u);
  // outlineColor itself was not touched; the 0.5 comes from the alpha of the label's colour.
  EXPECT_FLOAT_EQ(list.items()[0].outlineColor.a, 0.5f);
  label.outlineWidth = 0.f;
  list = drawn();
  EXPECT_FLOAT_EQ(list.items()[0].outlineWidth, 0.f);
}

using SliderBar = UIFixture;

TEST_F(SliderBar, TheFillCoversTheValuesShareAndAnInteractableSliderFollowsTheFinger) {
  GameObject& bar = rect("HealthBar", {.anchoredPosition = {0.f, 0.f}, .sizeDelta = {400.f, 40.f}});
  bar.AddComponent<Image>();
  // The fill starts stretched over the whole bar; the slider then narrows it to the value's share.
  GameObject& fill = rect("Fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}}, &bar);
  fill.AddComponent<Image>();
  Slider& slider = bar.AddComponent<Slider>();
  slider.fillRect = fill.GetComponent<UIRect>();
  slider.maxValue = 200.f;
  std::vector<float> changes;
  slider.onValueChanged.emplace_back([&changes](float v) { changes.push_back(v); });

  slider.setValue(50.f);
  // A copy taken at value 50, with no frame run since setValue: 50 of 200 is a quarter, so the
  // fill is 100 of the bar's 400 units, starting at its left edge, 760.
  const Rect r = fill.GetComponent<UIRect>()->worldRect();
  EXPECT_FLOAT_EQ(r.min.x, 760.f);
  EXPECT_FLOAT_EQ(r.width(), 100.f);
  // The value is clamped to maxValue before the callback runs, so `changes` records 200 and not
  // 500.
  slider.setValue(500.f);
  EXPECT_FLOAT_EQ(slider.value(), 200.f);
  slider.setValue(200.f);  // no change, no call
  EXPECT_EQ(changes, (std::vector<float>{50.f, 200.f}));

  // (860 - 760) / 400 = 0.25 of the range 0..200, which gives 50.
  tap({860.f, 540.f});  // a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 50.f);
  slider.interactable = false;
  // This point would mean 300 / 400 of the range, or 150, if the slider still followed the finger.
  tap({1060.f, 540.f});
  EXPECT_FLOAT_EQ(slider.value(), 50.f);
}

TEST_F(ImageDraw, ATurnedImageIsDrawnAboutItsPivot) {
  GameObject& wheel = box("Wheel", kBarCenter, {200.f, 200.f});
  // Moving the pivot leaves it standing at kBarCenter and shifts the box around it: the lower
  // corner is now (860, 490).
  wheel.GetComponent<UIRect>()->pivot = {0.5f, 0.25f};
  Image& disc = *wheel.GetComponent<Image>();
  disc.angle = 30.f;
  const DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_FLOAT_EQ(item.angle, 30.f);
  EXPECT_EQ(item.size, (Vec2{200.f, 200.f}));
  EXPECT_FLOAT_EQ(item.pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(item.pivot.y, 0.25f);
  // For a turned image, position is the pivot's place on the canvas and not the lower corner that
  // the upright images above report.
  EXPECT_EQ(item.position, wheel.GetComponent<UIRect>()->worldPivot()) << "the pivot lands where it stands";
}
