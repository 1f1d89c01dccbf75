// SPDX-License-Identifier: MIT
// The world-space text that rises above a dead monster with the coins it was worth ("+2"),
// drawn with an outline so it reads over the water and the monsters. The monster shows it at
// its death and moves it (MonsterController's coin step); this component only draws it.
//
// Hooks: OnEnable / OnDisable register and unregister it with the render registry. Sizes are
// world units; the text is set once, when the monster sets itself up.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace deckguard {

class MonsterCoinText : public platform::Component, public platform::Renderer {
 public:
  platform::Color colour{1.f, 0.82f, 0.25f, 1.f};
  platform::Color outlineColour{0.227f, 0.133f, 0.188f, 1.f};
  float fontSize = 0.42f;      // world units
  float outlineWidth = 0.03f;  // world units
  platform::Vec2 box{1.6f, 0.6f};
  int sortingLayer = 0;  // index, from the layer name
  int sortingOrder = 0;

  void setSortingLayer(std::string_view layerName);
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  void OnEnable() override;
  void OnDisable() override;
  void submit(platform::DrawList& list) const override;

 private:
  std::string text_;
};

}  // namespace deckguard
