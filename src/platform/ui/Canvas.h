// SPDX-License-Identifier: MIT
// The root of a UI tree: the whole 1920x1080 design area (the window's letterbox scales it,
// so canvas units are design units). It draws its graphics in hierarchy order, parents
// before children and siblings in order, so later ones are in front; canvases with a higher
// sorting order draw in front of lower ones. Registered with the RenderRegistry while enabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Canvas final : public Component, public Renderer {
 public:
  // In front of every canvas with a lower order; becomes the DrawItems' layer.
  int sortingOrder = 0;

  // Places the canvas object at the centre of the design area, so that Transform world
  // positions of centred-anchored UI objects read in canvas units.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every enabled graphic under this canvas, back to front, as placed now. Nested canvases
  // are left to themselves.
  void collect(std::vector<UINode>& out) const;
  void submit(DrawList& list) const override;

  // Enabled canvases, back to front (by sorting order, then by when they were enabled).
  static const std::vector<Canvas*>& active();

 private:
  void walk(const GameObject& object, const UIRect::Placement& placement, const Rect* clip,
            std::vector<UINode>& out) const;
  static std::vector<Canvas*>& registry();

  mutable std::vector<UINode> scratch_;  // reused by submit, so drawing does not allocate
};

}  // namespace platform
