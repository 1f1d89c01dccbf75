// SPDX-License-Identifier: MIT
#include "platform/render/TextRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"

namespace platform {

// Submits a line of text as one world-space DrawItem while the component is enabled, which is when
// the RenderRegistry holds its pointer.
void TextRenderer::setSortingLayer(std::string_view layerName) {
  bool known = false;
  layer_ = sortingLayerIndex(layerName, &known);
  if (!known) Log::warning("{}: unknown sorting layer \"{}\", using Default", gameObject().name(), layerName);
}

void TextRenderer::OnEnable() { RenderRegistry::add(this); }

void TextRenderer::OnDisable() { RenderRegistry::remove(this); }

void TextRenderer::submit(DrawList& list) const {
  // Empty text adds no item at all.
  if (text_.empty()) return;
  // The item points at text_ instead of copying it, so this component must stay alive and its text
  // unchanged while the item is in use. A negative outline width becomes 0.
  DrawItem item{
      .kind = DrawKind::Text,
      .space = DrawSpace::World,
      .layer = layer_,
      .order = sortingOrder,
      .position = transform().position().xy(),
      .size = box,
      .tint = color,
      .text = &text_,
      .fontSize = fontSize,
      .align = alignment,
      .outlineWidth = outlineWidth > 0.f ? outlineWidth : 0.f,
      .outlineColor = outlineColor,
  };
  list.add(item);
}

}  // namespace platform
