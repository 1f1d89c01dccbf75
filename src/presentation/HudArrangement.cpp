// SPDX-License-Identifier: MIT
#include "presentation/HudArrangement.h"

#include <cmath>

#include "foundation/PlayerOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace deckguard {

using platform::UILayout;
using platform::UIRect;
using platform::Vec2;

namespace {

// The design area, where a rectangle's parent has no rectangle of its own (the canvas).
constexpr Vec2 kDesignArea{1920.f, 1080.f};

Vec2 parentSizeOf(const platform::GameObject& object) {
  const platform::Transform* parent = object.transform().parent();
  const UIRect* rect = parent != nullptr ? parent->gameObject().GetComponent<UIRect>() : nullptr;
  return rect != nullptr ? rect->size() : kDesignArea;
}

}  // namespace

UILayout HudArrangement::mirrored(const UILayout& l) {
  return {.anchorMin = {1.f - l.anchorMax.x, l.anchorMin.y},
          .anchorMax = {1.f - l.anchorMin.x, l.anchorMax.y},
          .pivot = {1.f - l.pivot.x, l.pivot.y},
          .anchoredPosition = {-l.anchoredPosition.x, l.anchoredPosition.y},
          .sizeDelta = l.sizeDelta};
}

UILayout HudArrangement::scaled(const UILayout& l, Vec2 parentSize, float scale) {
  const auto along = [scale](float anchor, float offset, float size) {
    const float at = anchor * size + offset;  // the pivot, from the parent's start
    // The nearest of the two edges and the middle: what is centred stays centred.
    float from = 0.f;
    for (const float mark : {size * 0.5f, size}) {
      if (std::abs(at - mark) < std::abs(at - from)) from = mark;
    }
    return from + (at - from) * scale - anchor * size;
  };
  UILayout out = l;
  out.anchoredPosition = {along(l.anchorMin.x, l.anchoredPosition.x, parentSize.x),
                          along(l.anchorMin.y, l.anchoredPosition.y, parentSize.y)};
  return out;
}

void HudArrangement::LateUpdate() {
  if (captured_) return;
  captured_ = true;
  for (platform::Transform* child : transform().children()) capture(child->gameObject());
  apply();
}

void HudArrangement::capture(platform::GameObject& object) {
  UIRect* rect = object.GetComponent<UIRect>();
  const bool element =
      rect != nullptr && rect->anchorMin.x == rect->anchorMax.x && rect->anchorMin.y == rect->anchorMax.y;
  if (rect != nullptr) {
    placed_.push_back({.rect = platform::Ref<UIRect>(*rect),
                       .layout = {.anchorMin = rect->anchorMin,
                                  .anchorMax = rect->anchorMax,
                                  .pivot = rect->pivot,
                                  .anchoredPosition = rect->anchoredPosition(),
                                  .sizeDelta = rect->sizeDelta},
                       .scale = object.transform().localScale(),
                       .element = element,
                       .parentSize = parentSizeOf(object)});
  }
  // An element keeps its insides as built (a counter's icon stays before its number); so
  // does a slider or scroll bar, which sets their anchors itself. Groups are gone through.
  if (element || object.GetComponent<platform::Slider>() != nullptr ||
      object.GetComponent<platform::Scrollbar>() != nullptr) {
    return;
  }
  for (platform::Transform* child : object.transform().children()) capture(child->gameObject());
}

void HudArrangement::apply() {
  if (!captured_) return;
  const bool mirror = PlayerOptions::isOn(PlayerOption::LeftHandedHud);
  const float size = static_cast<float>(PlayerOptions::uiScalePercent()) / 100.f;
  for (const Placed& p : placed_) {
    if (!p.rect) continue;
    UILayout layout = mirror ? mirrored(p.layout) : p.layout;
    platform::Vec3 scale = p.scale;
    if (p.element) {
      layout = scaled(layout, p.parentSize, size);
      scale = {scale.x * size, scale.y * size, scale.z};
    }
    p.rect->setLayout(layout);
    p.rect->transform().setLocalScale(scale);
  }
}

}  // namespace deckguard
