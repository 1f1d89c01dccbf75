// SPDX-License-Identifier: MIT
#include "presentation/HudArrangement.h"

#include "foundation/PlayerOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace deckguard {

using platform::UILayout;
using platform::UIRect;
using platform::Vec2;

UILayout HudArrangement::mirrored(const UILayout& l) {
  return {.anchorMin = {1.f - l.anchorMax.x, l.anchorMin.y},
          .anchorMax = {1.f - l.anchorMin.x, l.anchorMax.y},
          .pivot = {1.f - l.pivot.x, l.pivot.y},
          .anchoredPosition = {-l.anchoredPosition.x, l.anchoredPosition.y},
          .sizeDelta = l.sizeDelta};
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
                       .element = element});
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
      layout.anchoredPosition = layout.anchoredPosition * size;
      scale = {scale.x * size, scale.y * size, scale.z};
    }
    p.rect->setLayout(layout);
    p.rect->transform().setLocalScale(scale);
  }
}

}  // namespace deckguard
