// SPDX-License-Identifier: MIT
// Something a Canvas draws: an Image or a Label. A graphic that is a raycast target takes
// presses on its rectangle (and hides what lies behind it from them).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;

// One graphic as its Canvas places it this frame.
struct UINode {
  const Graphic* graphic = nullptr;
  Rect rect;     // canvas units
  Vec2 pivot{};  // canvas position of the pivot
  Vec2 pivotNorm{0.5f, 0.5f};
  Vec2 scale{1.f, 1.f};
  Rect clip;  // the enclosing RectMasks' intersection, when `clipped`
  bool clipped = false;

  bool hit(Vec2 p) const { return rect.contains(p) && (!clipped || clip.contains(p)); }
};

class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;
  // Multiplied into `color` when drawn; a Button sets it for its pressed and disabled looks.
  Color stateTint{};

  Color drawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  }
  // Appends this frame's items; `layer` is the canvas's sorting order. Called during render.
  virtual void appendDraw(DrawList& list, const UINode& node, int layer) const = 0;
};

}  // namespace platform
