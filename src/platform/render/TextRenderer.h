// SPDX-License-Identifier: MIT
// Text in the world: a line drawn at its object's position, in world units, on a sorting
// layer with an order, optionally with an outline around the glyphs (rasterised with the text).
// Registered with the RenderRegistry while enabled and active.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace platform {

class TextRenderer : public Component, public Renderer {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  float fontSize = 0.4f;  // world units
  Vec2 box{3.f, 0.6f};    // the rectangle the text is aligned in, centred on the object
  TextAlign alignment = TextAlign::Center;
  Color color = Color::white();
  float outlineWidth = 0.f;  // world units; 0 draws no outline
  Color outlineColor = Color::black();

  // The sorting layer by name (see SortingLayers.h); an unknown name logs and uses "Default".
  void setSortingLayer(std::string_view layerName);
  int sortingLayer() const { return layer_; }
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  void submit(DrawList& list) const override;

 private:
  std::string text_;
  int layer_ = 1;
};

}  // namespace platform
