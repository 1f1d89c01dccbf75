// SPDX-License-Identifier: MIT
// A headless engine with input and UI, a canvas, and helpers to lay out rectangles and to
// tap, drag and collect the canvas's draw items.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace testing_support {

class UIFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  UIFixture()
      : input_(engine_.addSystem<platform::InputSystem>()),
        ui_(engine_.addSystem<platform::UISystem>()),
        canvasObject_(engine_.scene().createObject("Canvas")),
        canvas_(canvasObject_.AddComponent<platform::Canvas>()) {}

  platform::GameObject& rect(const std::string& name, const platform::UILayout& layout,
                             platform::GameObject* parent = nullptr) {
    platform::GameObject& o = engine_.scene().createObject(name, parent ? parent : &canvasObject_);
    o.AddComponent<platform::UIRect>().setLayout(layout);
    return o;
  }
  // A centred box of `size` at canvas point `center`, with an image.
  platform::GameObject& box(const std::string& name, platform::Vec2 center, platform::Vec2 size,
                            platform::GameObject* parent = nullptr) {
    platform::GameObject& o =
        rect(name, {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = center, .sizeDelta = size},
             parent);
    o.AddComponent<platform::Image>();
    return o;
  }
  // A box with a button that counts its clicks in `clicks`.
  platform::Button& button(const std::string& name, platform::Vec2 center, platform::Vec2 size, int& clicks,
                           platform::GameObject* parent = nullptr) {
    auto& b = box(name, center, size, parent).AddComponent<platform::Button>();
    b.bind(name, [&clicks] { ++clicks; });
    return b;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.step(kFrame);
  }
  void tap(platform::Vec2 p) {
    platform::Input::feedPointerDown(p);
    platform::Input::feedPointerUp(p);
    frames(2);
  }
  // Presses at `from`, moves to `to` in `steps` frames, then releases there.
  void dragPointer(platform::Vec2 from, platform::Vec2 to, int steps = 10) {
    platform::Input::feedPointerDown(from);
    frames();
    for (int i = 1; i <= steps; ++i) {
      platform::Input::feedPointerMove(
          platform::Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      frames();
    }
    platform::Input::feedPointerUp(to);
    frames();
  }
  platform::DrawList drawn() const {
    platform::DrawList list;
    canvas_.submit(list);
    return list;
  }

  platform::Engine engine_;
  platform::InputSystem& input_;
  platform::UISystem& ui_;
  platform::GameObject& canvasObject_;
  platform::Canvas& canvas_;
};

}  // namespace testing_support
