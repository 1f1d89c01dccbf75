// SPDX-License-Identifier: MIT
// Draws one sprite at its object's transform, on a sorting layer with an order. Rig parts of
// animated figures are child objects each with a SpriteRenderer; swapping a part's sprite is
// setSprite. Registered with the RenderRegistry while enabled and active.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Component, public Renderer {
 public:
  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* s) { sprite_ = s; }
  // Looks the sprite up in the SpriteLibrary; an unknown name leaves no sprite.
  void setSprite(std::string_view name);

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

  // The sorting layer by name (see SortingLayers.h); an unknown name logs and uses "Default".
  void setSortingLayer(std::string_view layerName);
  int sortingLayer() const { return layer_; }
  std::string_view sortingLayerName() const;
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  bool flipX = false;
  bool flipY = false;
  // Overrides the sprite's own pivot when set (0..1 from the bottom-left).
  std::optional<Vec2> pivot;
  // The picture added over itself this many times (DrawItem::glow): 0 plain.
  float glow = 0.f;

  void OnEnable() override;
  void OnDisable() override;
  void submit(DrawList& list) const override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_{};
  int layer_ = 1;
  int order_ = 0;
};

}  // namespace platform
