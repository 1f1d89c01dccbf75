// SPDX-License-Identifier: MIT
#include "platform/ui/Label.h"

namespace platform {

void Label::appendDraw(DrawList& list, const UINode& node, int layer) const {
  if (text_.empty() || fontSize <= 0.f) return;
  // Text is not cut: inside a mask it shows while its centre does.
  if (node.clipped && !node.clip.contains(node.rect.center())) return;
  const Color tint = drawColor();
  if (tint.a <= 0.f) return;

  DrawItem item;
  item.kind = DrawKind::Text;
  item.space = DrawSpace::Canvas;
  item.layer = layer;
  item.size = node.rect.size();
  item.pivot = {0.f, 0.f};
  item.text = &text_;
  item.fontSize = fontSize * node.scale.y;
  item.align = alignment;
  const auto copyAt = [&](Vec2 offset, Color c) {
    item.position = node.rect.min + Vec2{offset.x * node.scale.x, offset.y * node.scale.y};
    item.tint = c;
    list.add(item);
  };
  // The copies fade with the label.
  const auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * tint.a}; };
  // The shadow is a copy behind, outlined as the text is.
  if (outlineWidth > 0.f && outlineColor.a > 0.f) {
    item.outlineWidth = outlineWidth * node.scale.y;
    item.outlineColor = faded(outlineColor);
  }
  if (shadowColor.a > 0.f) {
    const Color keep = item.outlineColor;
    item.outlineColor = faded(shadowColor);
    copyAt(shadowOffset, faded(shadowColor));
    item.outlineColor = keep;
  }
  copyAt({}, tint);
}

}  // namespace platform
