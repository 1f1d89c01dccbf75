// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/CentredRow.h"

using namespace platform;
using testing_support::UIFixture;

namespace {

// Compares the two corners within 1e-3, as the rectangles come from float sums of anchors, pivots
// and scales. The checks are EXPECTs, so a wrong corner does not stop the others or the rest of a
// table from being checked; `what` names the case in the message.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << what;
}

}  // namespace

using UIRectLayout = UIFixture;

TEST_F(UIRectLayout, AnchorsPivotPositionAndSizeGiveTheCanvasRectangle) {
  struct Case {
    const char* what;
    UILayout layout;
    // Lower and upper corner in canvas units, on a canvas of 1920x1080.
    Rect want;
  };
  // The size is the span between the anchors plus sizeDelta, and the pivot stands at the anchor
  // point plus anchoredPosition. Top-right: 1920 - 10 = 1910 is the right edge, since the pivot is
  // there, and 1910 - 100 = 1810 the left. Stretched with a margin: 1920 - 40 = 1880 wide about
  // the centre, so x runs 20..1900.
  const Case cases[] = {
      {"centred", {.anchoredPosition = {0.f, 0.f}, .sizeDelta = {200.f, 100.f}}, {{860.f, 490.f}, {1060.f, 590.f}}},
      {"bottom-left corner",
       {.anchorMin = {0.f, 0.f},
        .anchorMax = {0.f, 0.f},
        .pivot = {0.f, 0.f},
        .anchoredPosition = {10.f, 20.f},
        .sizeDelta = {100.f, 50.f}},
       {{10.f, 20.f}, {110.f, 70.f}}},
      {"top-right corner, pivot at its own top-right",
       {.anchorMin = {1.f, 1.f},
        .anchorMax = {1.f, 1.f},
        .pivot = {1.f, 1.f},
        .anchoredPosition = {-10.f, -10.f},
        .sizeDelta = {100.f, 100.f}},
       {{1810.f, 970.f}, {1910.f, 1070.f}}},
      {"stretched with a margin",
       {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {-40.f, -40.f}},
       {{20.f, 20.f}, {1900.f, 1060.f}}},
      {"stretched across, pivot at its bottom",
       {.anchorMin = {0.f, 0.5f},
        .anchorMax = {1.f, 0.5f},
        .pivot = {0.5f, 0.f},
        .anchoredPosition = {0.f, 100.f},
        .sizeDelta = {0.f, 80.f}},
       {{0.f, 640.f}, {1920.f, 720.f}}},
      {"left quarter of the width",
       {.anchorMin = {0.f, 0.f}, .anchorMax = {0.25f, 1.f}, .pivot = {0.f, 0.5f}, .sizeDelta = {0.f, 0.f}},
       {{0.f, 0.f}, {480.f, 1080.f}}},
  };
  for (const auto& c : cases) expectRect(rect(c.what, c.layout).GetComponent<UIRect>()->worldRect(), c.want, c.what);
}

TEST_F(UIRectLayout, ChildrenAreAnchoredInTheirParentAndFollowItsScale) {
  GameObject& panel = rect("panel", {.anchorMin = {0.f, 0.f},
                                     .anchorMax = {0.f, 0.f},
                                     .pivot = {0.f, 0.f},
                                     .anchoredPosition = {100.f, 100.f},
                                     .sizeDelta = {400.f, 200.f}});
  // Hangs from the middle of the panel's top edge, canvas point (300, 300): 10 lower puts its top
  // at 290, its height of 40 puts its bottom at 250, and x runs 250..350.
  GameObject& title = rect("title",
                           {.anchorMin = {0.5f, 1.f},
                            .anchorMax = {0.5f, 1.f},
                            .pivot = {0.5f, 1.f},
                            .anchoredPosition = {0.f, -10.f},
                            .sizeDelta = {100.f, 40.f}},
                           &panel);
  auto& titleRect = *title.GetComponent<UIRect>();
  expectRect(titleRect.worldRect(), {{250.f, 250.f}, {350.f, 290.f}}, "in the panel");

  // The panel doubles about its pivot (its bottom-left): the title's offset and size double.
  panel.transform().setLocalScale({2.f, 2.f, 1.f});
  // Distances from the panel's pivot at (100, 100) double: 100 + 2 * 150 = 400 and 100 + 2 * 250 =
  // 600 in x, 100 + 2 * 190 = 480 for the top. No frame runs after the scaling, so worldRect() has
  // to reflect it at once.
  expectRect(titleRect.worldRect(), {{400.f, 400.f}, {600.f, 480.f}}, "in the doubled panel");
  EXPECT_FLOAT_EQ(titleRect.size().x, 100.f);  // own units do not change
}

TEST_F(UIRectLayout, TheAnchoredPositionIsTheTransformsLocalPosition) {
  GameObject& badge = rect("badge", {.anchoredPosition = {0.f, 0.f}, .sizeDelta = {100.f, 100.f}});
  auto& r = *badge.GetComponent<UIRect>();
  // What a tween or game code does to a UI object's local position moves its rectangle.
  badge.transform().setLocalPosition({0.f, 40.f, 0.f});
  // The position was written through the Transform and is read back through the UIRect, so the two
  // must not drift apart.
  EXPECT_EQ(r.anchoredPosition(), (Vec2{0.f, 40.f}));
  // The centre moves from (960, 540) to (960, 580), and half of 100 on each side gives the
  // corners.
  expectRect(r.worldRect(), {{910.f, 530.f}, {1010.f, 630.f}}, "moved up 40");
  EXPECT_EQ(r.worldPivot(), (Vec2{960.f, 580.f}));
  // A centred anchor on the canvas: the Transform's world position reads in canvas units too.
  EXPECT_EQ(badge.transform().position().xy(), (Vec2{960.f, 580.f}));
}

TEST_F(UIRectLayout, AnObjectWithoutARectPassesItsParentsRectangleThrough) {
  GameObject& panel = rect("panel", {.anchorMin = {0.f, 0.f},
                                     .anchorMax = {0.f, 0.f},
                                     .pivot = {0.f, 0.f},
                                     .anchoredPosition = {0.f, 0.f},
                                     .sizeDelta = {400.f, 200.f}});
  // Created directly and not through rect(), which would have added a UIRect.
  GameObject& group = engine_.scene().createObject("group", &panel);
  // Stretched with no margin, the fill takes exactly the rectangle it is anchored in, so its
  // corners show which one the group passed on.
  GameObject& fill = rect("fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}}, &group);
  expectRect(fill.GetComponent<UIRect>()->worldRect(), {{0.f, 0.f}, {400.f, 200.f}}, "through a plain object");
}

using CentredRowLayout = UIFixture;

// A row of four (three ways out and a wider offer with a note over it) as results show parts
// of it: the shown ones close up around the middle, the note keeps over its button.
TEST_F(CentredRowLayout, ShownMembersCloseUpAroundTheMiddle) {
  GameObject& panel = rect("Panel", {.sizeDelta = {1000.f, 400.f}});
  // Members start at x -999, far from every expected place, so a right x can only come from the
  // row. Their y of -100 is checked later to show that the row leaves it alone.
  const auto member = [&](const char* name, float width) {
    return rect(name, {.anchoredPosition = {-999.f, -100.f}, .sizeDelta = {width, 100.f}}, &panel)
        .GetComponent<UIRect>();
  };
  UIRect* restart = member("Restart", 190.f);
  UIRect* map = member("Map", 190.f);
  UIRect* next = member("Next", 190.f);
  UIRect* offer = member("Offer", 240.f);
  UIRect* note =
      rect("Note", {.anchoredPosition = {0.f, -40.f}, .sizeDelta = {300.f, 40.f}}, &panel).GetComponent<UIRect>();
  auto& row = panel.AddComponent<CentredRow>();
  // Each inner list is one place in the row: its first rectangle gives the width and the later
  // ones take over its x. The offer counts as 240 wide although its note is 300.
  row.members = {{restart}, {map}, {next}, {offer, note}};
  row.gap = 30.f;

  struct Case {
    const char* what;
    // The offer has no flag because it stays shown in every case.
    bool restartShown, mapShown, nextShown;
    std::vector<std::pair<UIRect*, float>> want;  // the shown members' x
  };
  // The shown widths and the gaps between them are centred on 0. With all four that is 3 * 190 +
  // 240 + 3 * 30 = 900, so the row starts at -450 and restart's centre is -450 + 95 = -355.
  // Without the map it is 680, starting at -340, which puts restart at -245. A hidden member takes
  // its gap away with it.
  const Case cases[] = {
      {"every way out", true, true, true, {{restart, -355.f}, {map, -135.f}, {next, 85.f}, {offer, 330.f}}},
      {"a victory: no map", true, false, true, {{restart, -245.f}, {next, -25.f}, {offer, 220.f}}},
      {"a new player's defeat: restart only", true, false, false, {{restart, -135.f}, {offer, 110.f}}},
  };
  for (const Case& c : cases) {
    // All three flags are set in each pass, since the members keep their state from the case
    // before.
    restart->gameObject().SetActive(c.restartShown);
    map->gameObject().SetActive(c.mapShown);
    next->gameObject().SetActive(c.nextShown);
    // The row places its members while the engine steps, so the new positions can be read only
    // after a frame.
    frames();
    for (const auto& [r, x] : c.want) {
      EXPECT_NEAR(r->anchoredPosition().x, x, 1e-3f) << c.what << ": " << r->gameObject().name();
      EXPECT_NEAR(r->anchoredPosition().y, -100.f, 1e-3f) << c.what;
    }
    // Compared with the offer's actual x, so this checks that the note follows its button,
    // whatever place the button got.
    EXPECT_NEAR(note->anchoredPosition().x, offer->anchoredPosition().x, 1e-3f) << c.what;
    EXPECT_NEAR(note->anchoredPosition().y, -40.f, 1e-3f) << c.what;
  }
}
