// SPDX-License-Identifier: MIT
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/RectMask.h"

namespace platform {

// Lists the enabled canvases and flattens each one's object tree into UINodes for drawing. collect
// starts a recursive walk at the canvas object; on the way down, each child gets a placement
// derived from its parent's and the clip of the masks above it. submit then lets each node's
// graphic append its draws in the order collected.
std::vector<Canvas*>& Canvas::registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

const std::vector<Canvas*>& Canvas::active() {
  auto& r = registry();
  // Sorted on each call because sortingOrder is a plain public field that can change unnoticed.
  // The result is the registry itself, so do not enable or disable canvases while looping over it.
  std::stable_sort(r.begin(), r.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return r;
}

void Canvas::Awake() {
  const UIRect::Placement p = UIRect::canvasPlacement();
  transform().setPosition({p.pivot.x, p.pivot.y, 0.f});
}

void Canvas::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  RenderRegistry::add(this);
}

void Canvas::OnDisable() {
  std::erase(registry(), this);
  RenderRegistry::remove(this);
}

void Canvas::collect(std::vector<UINode>& out) const {
  out.clear();
  walk(gameObject(), UIRect::canvasPlacement(), nullptr, out);
}

void Canvas::walk(const GameObject& object, const UIRect::Placement& placement, const Rect* clip,
                  std::vector<UINode>& out) const {
  const Rect rect = placement.rect();
  Rect childClip{};
  const Rect* clipBelow = clip;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
      out.push_back({.graphic = g,
                     .rect = rect,
                     .pivot = placement.pivot,
                     .pivotNorm = placement.pivotNorm,
                     .scale = placement.scale,
                     .clip = clip ? *clip : Rect{},
                     .clipped = clip != nullptr});
    } else if (dynamic_cast<const RectMask*>(c.get()) != nullptr) {
      // Nested masks narrow to their overlap. Graphics on the mask's own object keep the incoming
      // `clip`; only its children get this one.
      childClip = clip ? clip->intersect(rect) : rect;
      clipBelow = &childClip;
    }
  }
  for (const Transform* t : object.transform().children()) {
    const GameObject& child = t->gameObject();
    // Checking activeSelf is enough, since the walk never goes below an inactive child.
    if (!child.activeSelf() || child.GetComponent<Canvas>() != nullptr) continue;
    walk(child, UIRect::childPlacement(placement, child, child.GetComponent<UIRect>()), clipBelow, out);
  }
}

void Canvas::submit(DrawList& list) const {
  collect(scratch_);
  for (const UINode& node : scratch_) node.graphic->appendDraw(list, node, sortingOrder);
}

}  // namespace platform
