// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"

using namespace platform;
using testing_support::UIFixture;

using HitTest = UIFixture;

namespace {
// Two 200x200 buttons overlapping in x 1000..1100: `back` is laid out first, `front` after.
constexpr Vec2 kBackCenter{900.f, 540.f};
constexpr Vec2 kFrontCenter{1100.f, 540.f};
constexpr Vec2 kSize{200.f, 200.f};
// The test points share y 540, the middle of both buttons, so x alone decides what lies under the
// finger.
constexpr Vec2 kOverlap{1050.f, 540.f};
constexpr Vec2 kBackOnly{850.f, 540.f};
}  // namespace

TEST_F(HitTest, TheControlDrawnLastUnderTheFingerTakesThePress) {
  int backClicks = 0;
  int frontClicks = 0;
  button("Back", kBackCenter, kSize, backClicks);
  button("Front", kFrontCenter, kSize, frontClicks);
  tap(kOverlap);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  tap(kBackOnly);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(frontClicks, 1);
  tap({100.f, 100.f});  // nothing there
  // The sum is still the front click and the back click counted above, so the tap at (100, 100)
  // reached neither button.
  EXPECT_EQ(backClicks + frontClicks, 2);
}

TEST_F(HitTest, ADisabledButtonSwallowsThePressInsteadOfPassingItOn) {
  int backClicks = 0;
  int frontClicks = 0;
  button("Back", kBackCenter, kSize, backClicks);
  // button() returns the Button after binding its click counter, so a click that got through while
  // it is disabled would still be counted.
  button("Front", kFrontCenter, kSize, frontClicks).setInteractable(false);
  tap(kOverlap);
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(frontClicks, 0);
  EXPECT_TRUE(ui_.pointerOverUI());
}

TEST_F(HitTest, PressesPassThroughGraphicsThatAreNotRaycastTargetsAndInactiveObjects) {
  int backClicks = 0;
  button("Back", kBackCenter, kSize, backClicks);
  // Laid out after the button with the same centre and size, so it covers the button completely;
  // as a raycast target it would take the press itself.
  box("Glow", kBackCenter, kSize).GetComponent<Image>()->raycastTarget = false;
  // This box keeps its default raycastTarget, so being inactive is what lets the press through.
  GameObject& hidden = box("HiddenPanel", kBackCenter, kSize);
  hidden.SetActive(false);
  tap(kBackCenter);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(HitTest, APressOnAButtonsLabelGoesToTheButton) {
  int clicks = 0;
  Button& b = button("Play", {960.f, 540.f}, {300.f, 100.f}, clicks);
  // Anchors from 0 to 1 with a zero sizeDelta stretch the caption over the whole 300x100 button,
  // so the tap at the centre lands on the label as well.
  GameObject& caption =
      rect("Caption", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}}, &b.gameObject());
  caption.AddComponent<Label>().setText("PLAY");
  tap({960.f, 540.f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AHigherSortingOrderCanvasIsInFrontWhateverItsCreationOrder) {
  int baseClicks = 0;
  int popupClicks = 0;
  GameObject& popupObject = engine_.scene().createObject("Popup");
  // A second canvas, created without a parent and so outside the fixture's own; the fixture's
  // canvas keeps its default sortingOrder.
  popupObject.AddComponent<Canvas>().sortingOrder = 5;
  button("PopupOK", kFrontCenter, kSize, popupClicks, &popupObject);
  button("Base", kFrontCenter, kSize, baseClicks);  // on the first canvas, laid out later
  tap(kFrontCenter);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(baseClicks, 0);
  // drawn() submits the fixture's canvas alone, so this list is collected through RenderRegistry
  // to hold the items of both canvases.
  const DrawList list = [&] {
    DrawList l;
    RenderRegistry::collect(l);
    return l;
  }();
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items().back().layer, 5);  // drawn last, in front
}

TEST_F(HitTest, ARectMaskHidesWhatLiesOutsideItFromPresses) {
  GameObject& viewport = rect("Viewport", {.anchorMin = {0.f, 0.f},
                                           .anchorMax = {0.f, 0.f},
                                           .pivot = {0.f, 0.f},
                                           .anchoredPosition = {0.f, 0.f},
                                           .sizeDelta = {500.f, 500.f}});
  viewport.AddComponent<RectMask>();
  int clicks = 0;
  // The button spans x 400..600 and the mask ends at 500: a tap at 550 is on the button but cut
  // off, one at 450 is inside both.
  button("Entry", {500.f, 250.f}, {200.f, 200.f}, clicks, &viewport);  // half outside the mask
  tap({550.f, 250.f});
  EXPECT_EQ(clicks, 0);
  tap({450.f, 250.f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AScriptedTapAtAButtonsCentreClicksIt) {
  int clicks = 0;
  Button& b = button("ReviveOK", {700.f, 300.f}, {200.f, 80.f}, clicks);
  // The tap is due at 0.1, which is six steps of 1/60: five frames end before it, and eight leave
  // room for both press and release.
  input_.script().tap(0.1, b.gameObject().GetComponent<UIRect>()->worldRect().center());
  frames(5);
  EXPECT_EQ(clicks, 0);
  frames(3);
  EXPECT_EQ(clicks, 1);
}
