// SPDX-License-Identifier: MIT
#include "platform/render/TextRenderer.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace platform {

namespace {
constexpr std::array<Vec2, 8> kOutlineDirections = {
    Vec2{1.f, 0.f}, Vec2{-1.f, 0.f}, Vec2{0.f, 1.f},  Vec2{0.f, -1.f},
    Vec2{1.f, 1.f}, Vec2{-1.f, 1.f}, Vec2{1.f, -1.f}, Vec2{-1.f, -1.f},
};
}  // namespace

void TextRenderer::setSortingLayer(std::string_view layerName) {
  bool known = false;
  layer_ = sortingLayerIndex(layerName, &known);
  if (!known) Log::warning("{}: unknown sorting layer \"{}\", using Default", gameObject().name(), layerName);
}

void TextRenderer::OnEnable() { RenderRegistry::add(this); }

void TextRenderer::OnDisable() { RenderRegistry::remove(this); }

void TextRenderer::submit(DrawList& list) const {
  if (text_.empty()) return;
  DrawItem item{
      .kind = DrawKind::Text,
      .space = DrawSpace::World,
      .layer = layer_,
      .order = sortingOrder,
      .position = transform().position().xy(),
      .size = box,
      .tint = outlineColor,
      .text = &text_,
      .fontSize = fontSize,
      .align = alignment,
  };
  const Vec2 at = item.position;
  if (outlineWidth > 0.f) {
    for (const Vec2 d : kOutlineDirections) {
      item.position = at + d * outlineWidth;
      list.add(item);
    }
  }
  item.position = at;
  item.tint = color;
  list.add(item);
}

}  // namespace platform
