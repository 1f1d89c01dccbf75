// SPDX-License-Identifier: MIT
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

// Gives a game object a sprite that is drawn each time the renderer is submitted. Enabling puts
// this component's pointer in the RenderRegistry and disabling takes it out. submit then combines
// the sprite, the transform and the settings into one world-space DrawItem.
void SpriteRenderer::setSprite(std::string_view name) { sprite_ = SpriteLibrary::find(name); }

void SpriteRenderer::setSortingLayer(std::string_view layerName) {
  bool known = false;
  layer_ = sortingLayerIndex(layerName, &known);
  if (!known) Log::warning("{}: unknown sorting layer \"{}\", using Default", gameObject().name(), layerName);
}

std::string_view SpriteRenderer::sortingLayerName() const {
  // at() throws on an index outside the table, so layer_ has to stay a valid sorting-layer index.
  return kSortingLayers.at(static_cast<std::size_t>(layer_));
}

void SpriteRenderer::OnEnable() { RenderRegistry::add(this); }

void SpriteRenderer::OnDisable() { RenderRegistry::remove(this); }

void SpriteRenderer::submit(DrawList& list) const {
  if (sprite_ == nullptr) return;
  const Transform& t = transform();
  // Size takes the absolute scale and the sign goes to the flips: width 3 at scale.x -2 gives 6,
  // mirrored. If flipX is already true, the two cancel out.
  const Vec3 scale = t.lossyScale();
  // A negative scale mirrors the picture about its pivot, as a flip does.
  list.add({
      .kind = DrawKind::Sprite,
      .space = DrawSpace::World,
      .layer = layer_,
      .order = order_,
      .sprite = sprite_,
      .position = t.position().xy(),
      .size = {sprite_->size.x * std::abs(scale.x), sprite_->size.y * std::abs(scale.y)},
      .pivot = pivot.value_or(sprite_->pivot),
      .angle = t.eulerZ(),
      .tint = color_,
      .flipX = flipX != (scale.x < 0.f),
      .flipY = flipY != (scale.y < 0.f),
      .glow = glow,
  });
}

}  // namespace platform
