// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"

using namespace platform;
using testing_support::UIFixture;

namespace {
constexpr float kPage = 500.f;
constexpr int kPages = 5;
}  // namespace

// A horizontal list of five 500-wide pages in a 500x300 viewport, like the shop's lists.
class ScrollList : public UIFixture {
 protected:
  ScrollList()
      : view_(rect("List", {.anchoredPosition = {0.f, 0.f}, .sizeDelta = {kPage, 300.f}})),
        content_(rect("Content",
                      {.anchorMin = {0.f, 0.f},
                       .anchorMax = {0.f, 1.f},
                       .pivot = {0.f, 0.5f},
                       .anchoredPosition = {0.f, 0.f},
                       .sizeDelta = {kPage * kPages, 0.f}},
                      &view_)),
        scroll_(view_.AddComponent<ScrollView>()) {
    view_.AddComponent<Image>();
    view_.AddComponent<RectMask>();
    scroll_.content = content_.GetComponent<UIRect>();
    scroll_.vertical = false;
    scroll_.inertia = false;
    scroll_.snapSpacing = kPage;
    scroll_.pageCount = kPages;
    scroll_.onBeginDrag.emplace_back([this] { ++begins_; });
    scroll_.onEndDrag.emplace_back([this] { ++ends_; });
  }
  float contentX() const { return content_.GetComponent<UIRect>()->anchoredPosition().x; }

  GameObject& view_;
  GameObject& content_;
  ScrollView& scroll_;
  int begins_ = 0;
  int ends_ = 0;
};

TEST_F(ScrollList, TheContentFollowsTheFingerAndSnapsToTheNearestPage) {
  Input::feedPointerDown({1100.f, 540.f});
  frames();
  Input::feedPointerMove({1100.f - 700.f, 540.f});
  frames();
  EXPECT_TRUE(scroll_.dragging());
  EXPECT_FLOAT_EQ(contentX(), -700.f);  // measured from the press, not from the threshold
  Input::feedPointerUp({1100.f - 700.f, 540.f});
  frames(60);
  EXPECT_FLOAT_EQ(contentX(), -kPage);  // 1.4 pages: back to page 1
  EXPECT_EQ(scroll_.nearestPage(), 1);
  EXPECT_FALSE(scroll_.snapping());
  EXPECT_EQ(begins_, 1);
  EXPECT_EQ(ends_, 1);

  dragPointer({1100.f, 540.f}, {1100.f - 900.f, 540.f});  // to 2.8 pages
  frames(60);
  EXPECT_FLOAT_EQ(contentX(), -3.f * kPage);
}

TEST_F(ScrollList, SnapToGlidesToAPageWithinTheList) {
  scroll_.snapTo(3);
  frames();
  EXPECT_GT(contentX(), -3.f * kPage);  // a glide, not a jump
  frames(60);
  EXPECT_FLOAT_EQ(contentX(), -3.f * kPage);
  scroll_.snapTo(9);
  frames(60);
  EXPECT_FLOAT_EQ(contentX(), -4.f * kPage);
}

TEST_F(ScrollList, ADragStartingOnAnEntrysButtonScrollsInsteadOfClicking) {
  int clicks = 0;
  button("Entry0", {250.f, 150.f}, {300.f, 200.f}, clicks, &content_);
  tap({960.f, 540.f});  // the entry's centre: a plain tap clicks
  EXPECT_EQ(clicks, 1);
  dragPointer({960.f, 540.f}, {960.f - 300.f, 540.f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins_, 1);
  frames(60);
  EXPECT_FLOAT_EQ(contentX(), -kPage);
}

TEST_F(ScrollList, AnElasticDragPastTheEndStretchesLessAndSpringsBack) {
  scroll_.snapSpacing = 0.f;
  Input::feedPointerDown({900.f, 540.f});
  frames();
  Input::feedPointerMove({1100.f, 540.f});  // 200 units past the left end
  frames();
  EXPECT_GT(contentX(), 0.f);
  EXPECT_LT(contentX(), 200.f);
  Input::feedPointerUp({1100.f, 540.f});
  frames(120);
  EXPECT_NEAR(contentX(), 0.f, 1e-3f);
}

TEST_F(ScrollList, InertiaCarriesAFlickOnAndStopsInsideTheList) {
  scroll_.snapSpacing = 0.f;
  scroll_.inertia = true;
  dragPointer({1100.f, 540.f}, {900.f, 540.f}, 4);  // 50 units a frame: 3000 units per second
  // The release frame already glides on past where the finger lifted.
  const float released = contentX();
  EXPECT_LT(released, -200.f);
  frames(10);
  EXPECT_LT(contentX(), released - 100.f);
  frames(300);
  EXPECT_FLOAT_EQ(scroll_.velocity().x, 0.f);
  EXPECT_GE(contentX(), -(kPages - 1) * kPage - 1e-3f);
}

TEST_F(ScrollList, AScrollbarAndTheContentMoveTogether) {
  scroll_.snapSpacing = 0.f;
  GameObject& barObject = rect("Bar", {.anchoredPosition = {0.f, -200.f}, .sizeDelta = {500.f, 20.f}});
  Scrollbar& bar = barObject.AddComponent<Scrollbar>();
  scroll_.horizontalScrollbar = &bar;
  frames();
  EXPECT_FLOAT_EQ(bar.value(), 0.f);
  EXPECT_FLOAT_EQ(bar.size(), 0.2f);

  // The game sets the bar (the level map scrolled to the player's progress).
  bar.setValue(1.f);
  frames();
  EXPECT_FLOAT_EQ(contentX(), -(kPages - 1) * kPage);
  bar.setValue(0.5f);
  frames();
  EXPECT_FLOAT_EQ(contentX(), -1000.f);
  EXPECT_FLOAT_EQ(scroll_.normalizedPosition().x, 0.5f);

  // The player drags the content: the bar follows.
  dragPointer({1100.f, 540.f}, {1100.f - 500.f, 540.f});
  frames();
  EXPECT_FLOAT_EQ(bar.value(), 0.75f);
}
