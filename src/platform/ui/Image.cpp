// SPDX-License-Identifier: MIT
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/SpriteLibrary.h"

namespace platform {

// Turns an image into at most one draw item: the rectangle is fitted to the sprite's aspect, fill
// and the enclosing mask then narrow the texture coordinates, and the item joins the list. The fit
// has to come first, because both cuts are measured as shares of the fitted rectangle. An image
// that is transparent, empty or wholly cut away adds nothing.
void Image::setSprite(std::string_view name) { sprite = SpriteLibrary::find(name); }

void Image::appendDraw(DrawList& list, const UINode& node, int layer) const {
  const Color tint = drawColor();
  if (tint.a <= 0.f) return;
  const Sprite* shown = activeSprite();
  Rect r = node.rect;

  if (preserveAspect && shown != nullptr && shown->size.x > 0.f && shown->size.y > 0.f) {
    const float aspect = shown->size.x / shown->size.y;
    Vec2 fitted = r.size();
    // The longer side gives way: a square sprite in a 200x100 rectangle is drawn 100x100.
    if (fitted.x > fitted.y * aspect) {
      fitted.x = fitted.y * aspect;
    } else {
      fitted.y = fitted.x / aspect;
    }
    r.min = node.pivot - Vec2{fitted.x * node.pivotNorm.x, fitted.y * node.pivotNorm.y};
    r.max = r.min + fitted;
  }

  // The item keeps the whole rectangle; its texture coordinates say which part is drawn,
  // as fill and clipping cut it.
  float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
  if (type == Type::Filled) {
    const float amount = clamp01(fillAmount);
    if (amount <= 0.f) return;
    const bool fromStart = fillOrigin == FillOrigin::Start;
    float& lo = fillMethod == FillMethod::Horizontal ? u0 : v0;
    float& hi = fillMethod == FillMethod::Horizontal ? u1 : v1;
    if (fromStart) {
      hi = amount;
    } else {
      // An amount of 0.25 from End draws 0.75..1, the right or top quarter.
      lo = 1.f - amount;
    }
  }
  if (r.empty()) return;
  if (node.clipped) {
    const Rect c = r.intersect(node.clip);
    if (c.empty()) return;
    // A mask that starts 30 units into a 120 wide image gives u0 = 0.25; the tighter of fill and
    // mask wins on each side.
    u0 = std::max(u0, (c.min.x - r.min.x) / r.width());
    u1 = std::min(u1, (c.max.x - r.min.x) / r.width());
    v0 = std::max(v0, (c.min.y - r.min.y) / r.height());
    v1 = std::min(v1, (c.max.y - r.min.y) / r.height());
    // Fill and mask can each leave a part and still share none, as with a fill of 0..0.25 and a
    // mask from 0.5 on.
    if (u1 <= u0 || v1 <= v0) return;
  }

  DrawItem item;
  item.kind = shown != nullptr ? DrawKind::Sprite : DrawKind::Rect;
  item.space = DrawSpace::Canvas;
  item.layer = layer;
  item.sprite = shown;
  item.position = r.min;
  item.size = r.size();
  item.pivot = {0.f, 0.f};
  item.tint = tint;
  item.u0 = u0;
  item.v0 = v0;
  item.u1 = u1;
  item.v1 = v1;
  if (angle != 0.f && !node.clipped) {
    // Turned about the pivot: the item is placed by it.
    item.position = node.pivot;
    item.pivot = {(node.pivot.x - r.min.x) / r.width(), (node.pivot.y - r.min.y) / r.height()};
    item.angle = angle;
  }
  list.add(item);
}

}  // namespace platform
