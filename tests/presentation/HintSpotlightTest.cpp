// SPDX-License-Identifier: MIT
// A hint's dimming: four shades round a hole at the point the hint asks for, and the soft round
// light that fills the hole, so nothing of the battle is dimmed twice or left bare at the rim.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "presentation/HintSpotlight.h"

using deckguard::HintSpotlight;
using platform::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Dimming {
  Dimming() {
    platform::Scene& scene = engine.scene();
    const platform::Scene::BuildScope scope(scene);
    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& hint = platform::uiObject(
        scene, canvas, "Hint", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}});
    light = &hint.AddComponent<HintSpotlight>();
    light->hole = {200.f, 160.f};
    light->focus = [this] { return point; };
    for (auto& shade : light->shades)
      shade = platform::uiObject(scene, hint, "Shade", {}).GetComponent<platform::UIRect>();
    light->softHole = platform::uiObject(scene, hint, "Hole", {}).GetComponent<platform::UIRect>();
  }
  platform::Rect rect(const platform::UIRect* r) const { return r->worldRect(); }

  platform::Engine engine;
  HintSpotlight* light = nullptr;
  std::optional<Vec2> point;
};

float area(const platform::Rect& r) { return r.width() * r.height(); }

}  // namespace

TEST(HintSpotlight, TheSoftLightFillsTheHoleTheShadesLeave) {
  Dimming d;
  d.point = Vec2{500.f, 400.f};
  d.engine.step(kFrame);
  ASSERT_TRUE(d.light->softHole->gameObject().activeSelf());
  const platform::Rect hole = d.rect(d.light->softHole);
  EXPECT_FLOAT_EQ(hole.min.x, 400.f);
  EXPECT_FLOAT_EQ(hole.min.y, 320.f);
  EXPECT_FLOAT_EQ(hole.max.x, 600.f);
  EXPECT_FLOAT_EQ(hole.max.y, 480.f);
  // The shades and the light tile the screen: none of them overlaps another.
  float covered = area(hole);
  for (const platform::UIRect* shade : d.light->shades) covered += area(d.rect(shade));
  EXPECT_FLOAT_EQ(covered, HintSpotlight::kScreen.x * HintSpotlight::kScreen.y);

  d.point.reset();
  d.engine.step(kFrame);
  EXPECT_FALSE(d.light->softHole->gameObject().activeSelf()) << "no point: the dimming is whole";
  EXPECT_FLOAT_EQ(area(d.rect(d.light->shades[0])), HintSpotlight::kScreen.x * HintSpotlight::kScreen.y);
}
