// SPDX-License-Identifier: MIT
// Window points to world units and back: through the letterbox into the design space, then
// through the camera.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"

using namespace platform;

namespace {

// Checks how a window point becomes world units and back, how the design area is fitted into a
// window, and which camera counts as the main one. A table case fits a Letterbox to its window,
// takes the point into design space, then with the camera's centre into the world, and returns by
// the inverse calls in reverse order. Those calls take the centre as an argument, so the tables
// need no engine; the last test builds a scene because it needs Camera components.
struct ScreenCase {
  const char* what;
  int windowW, windowH;
  Vec2 cameraCenter;
  Vec2 windowPoint;  // SDL's: origin top-left, y down
  Vec2 world;
};

// The cases put the top of the picture at y = 5, so at 16:9 the half width is 5 * 16 / 9 = 8.889.
constexpr float kHalfWidth = Camera::kWorldWidth * 0.5f;  // 8.889
constexpr float kEps = 1e-3f;

}  // namespace

TEST(Camera, WindowPointsMapToWorldThroughTheLetterbox) {
  const std::vector<ScreenCase> cases = {
      {"design-sized centre", 1920, 1080, {}, {960, 540}, {0, 0}},
      {"design-sized top-left", 1920, 1080, {}, {0, 0}, {-kHalfWidth, 5}},
      {"design-sized bottom-right", 1920, 1080, {}, {1920, 1080}, {kHalfWidth, -5}},
      {"smaller window", 1280, 720, {}, {0, 720}, {-kHalfWidth, -5}},
      {"camera moved", 1920, 1080, {3, 1}, {960, 540}, {3, 1}},
      {"camera moved, corner", 1280, 720, {3, 1}, {1280, 0}, {3 + kHalfWidth, 6}},
      // 4:3: the design area is 1024x576 with 96-point bars above and below.
      {"4:3 top of the picture", 1024, 768, {}, {512, 96}, {0, 5}},
      {"4:3 in the top bar", 1024, 768, {}, {512, 0}, {0, 5 + 96.f / 57.6f}},
      {"4:3 bottom bar edge", 1024, 768, {}, {0, 672}, {-kHalfWidth, -5}},
      // 21:9: the design area is 1920x1080 with 320-point bars left and right.
      {"21:9 left edge of the picture", 2560, 1080, {}, {320, 1080}, {-kHalfWidth, -5}},
      {"21:9 in the left bar", 2560, 1080, {}, {0, 540}, {-kHalfWidth - 320.f / 108.f, 0}},
  };
  // A point in a bar is carried on past the picture's edge, not clamped to it. For 1024x768 the
  // picture is 576 points high for 10 units, or 57.6 points per unit, so y = 0 lies 96 / 57.6 =
  // 1.667 units above the top, at 6.667.
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox box = Letterbox::fit(c.windowW, c.windowH);
    const Vec2 design = box.toDesign(c.windowPoint);
    const Vec2 world = Camera::screenToWorld(design, c.cameraCenter);
    EXPECT_NEAR(world.x, c.world.x, kEps);
    EXPECT_NEAR(world.y, c.world.y, kEps);
    // And back to the same window point.
    const Vec2 back = box.toWindow(Camera::worldToScreen(world, c.cameraCenter));
    EXPECT_NEAR(back.x, c.windowPoint.x, kEps);
    EXPECT_NEAR(back.y, c.windowPoint.y, kEps);
  }
}

TEST(Camera, LetterboxIsCentredAndSnappedToWholeUnits) {
  struct FitCase {
    int w, h;
    Letterbox box;
  };
  const std::vector<FitCase> cases = {
      {1920, 1080, {0, 0, 1920, 1080}}, {1024, 768, {0, 96, 1024, 576}}, {2560, 1080, {320, 0, 1920, 1080}},
      {1001, 563, {0, 0, 1001, 563}},   // 1001 * 9/16 = 563.06: rounds, no bar
      {1000, 700, {0, 68, 1000, 563}},  // 562.5 rounds to 563; the bars take 68 and 69
      {0, 720, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Letterbox b = Letterbox::fit(c.w, c.h);
    // Compared without a tolerance: a box left at a height of 562.5 would fail here.
    EXPECT_EQ(b.x, c.box.x);
    EXPECT_EQ(b.y, c.box.y);
    EXPECT_EQ(b.width, c.box.width);
    EXPECT_EQ(b.height, c.box.height);
  }
}

TEST(Camera, MainCameraIsTheFirstEnabledOneAndRaysHitThePlane) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& a = engine.scene().createObject("CamA");
  Camera& first = a.AddComponent<Camera>();
  GameObject& b = engine.scene().createObject("CamB");
  b.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first);
  // Switching the object off is enough to pass the role on; the Camera component itself is not
  // disabled.
  a.SetActive(false);
  EXPECT_EQ(Camera::main(), b.GetComponent<Camera>());

  b.transform().setPosition({2.f, -1.f, -10.f});
  // The middle of the 1920x1080 design space, so the ray meets z = 0 at the camera's own x and y,
  // ten units from it.
  const Ray ray = b.GetComponent<Camera>()->screenRay({960, 540});
  const Vec2 hit = ray.pointAtZ(0.f);
  EXPECT_NEAR(hit.x, 2.f, kEps);
  EXPECT_NEAR(hit.y, -1.f, kEps);
}
