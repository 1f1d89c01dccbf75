// SPDX-License-Identifier: MIT
#include "platform/ui/UIRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
// Works out where UI rectangles sit by walking the object hierarchy. Nothing computed is stored:
// size(), worldRect() and worldPivot() each ask placementOf(), which recurses up to a Canvas or
// the topmost object and applies childPlacement() at each level on the way back. A change to
// anchors, scale or position therefore shows in the next query, at the price of a walk each time.
constexpr Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void UIRect::setLayout(const UILayout& layout) {
  anchorMin = layout.anchorMin;
  anchorMax = layout.anchorMax;
  pivot = layout.pivot;
  sizeDelta = layout.sizeDelta;
  setAnchoredPosition(layout.anchoredPosition);
}

Vec2 UIRect::anchoredPosition() const { return transform().localPosition().xy(); }

void UIRect::setAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().localPosition();
  // Only x and y belong to the layout; z keeps what the Transform had.
  transform().setLocalPosition({p.x, p.y, old.z});
}

Vec2 UIRect::size() const { return placementOf(gameObject()).size; }
Rect UIRect::worldRect() const { return placementOf(gameObject()).rect(); }
Vec2 UIRect::worldPivot() const { return placementOf(gameObject()).pivot; }

Rect UIRect::Placement::rect() const {
  const Vec2 worldSize = mul(size, scale);
  const Vec2 a = pivot - mul(worldSize, pivotNorm);
  const Vec2 b = a + worldSize;
  // A negative scale mirrors the rectangle; keep min below max.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

UIRect::Placement UIRect::canvasPlacement() {
  constexpr Vec2 kSize{Letterbox::kDesignWidth, Letterbox::kDesignHeight};
  return {.pivot = kSize * 0.5f, .scale = {1.f, 1.f}, .size = kSize, .pivotNorm = {0.5f, 0.5f}};
}

UIRect::Placement UIRect::childPlacement(const Placement& parent, const GameObject& child, const UIRect* rect) {
  const Transform& t = child.transform();
  Placement p;
  Vec2 anchorPoint{};  // relative to the parent's pivot, parent units
  float extra = 1.f;
  if (rect != nullptr) {
    const Vec2 anchorAtPivot{lerp(rect->anchorMin.x, rect->anchorMax.x, rect->pivot.x),
                             lerp(rect->anchorMin.y, rect->anchorMax.y, rect->pivot.y)};
    // With a parent 200 wide, pivotNorm 0.5 and both anchors at 1, this gives 200 * (1 - 0.5) =
    // 100: the parent's right edge, seen from its pivot.
    anchorPoint = mul(parent.size, anchorAtPivot - parent.pivotNorm);
    // With anchors 0 and 1, sizeDelta is a margin: parent 200 and delta -20 give 180.
    p.size = mul(parent.size, rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
    p.pivotNorm = rect->pivot;
    extra = rect->visualScale;
  } else {
    p.size = parent.size;
    p.pivotNorm = parent.pivotNorm;
  }
  // Only the parent's scale moves the pivot. The object's own scale and visualScale enter p.scale
  // below, so they resize it about a fixed pivot.
  p.pivot = parent.pivot + mul(anchorPoint + t.localPosition().xy(), parent.scale);
  p.scale = mul(parent.scale, t.localScale().xy()) * extra;
  return p;
}

UIRect::Placement UIRect::placementOf(const GameObject& object) {
  // A Canvas ends the walk, so its own transform and parents have no effect.
  if (object.GetComponent<Canvas>() != nullptr) return canvasPlacement();
  const GameObject* parent = object.parent();
  const Placement parentPlacement = parent != nullptr ? placementOf(*parent) : canvasPlacement();
  return childPlacement(parentPlacement, object, object.GetComponent<UIRect>());
}

GameObject& uiObject(Scene& scene, GameObject& parent, std::string name, const UILayout& layout) {
  GameObject& o = scene.createObject(std::move(name), &parent);
  o.AddComponent<UIRect>().setLayout(layout);
  return o;
}

}  // namespace platform
