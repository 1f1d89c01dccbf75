// SPDX-License-Identifier: MIT
// A line of text in its UIRect: aligned left, centred or right, vertically centred, in
// `fontSize` canvas units (scaled with the object), with an optional outline around the
// glyphs and a drop shadow drawn as an offset copy behind it. The window rasterises the text
// and its outline together at the output's pixel size; headless runs only collect the items.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Label : public Graphic {
 public:
  float fontSize = 36.f;  // canvas units
  TextAlign alignment = TextAlign::Center;
  // Outline around the glyphs, `outlineWidth` canvas units wide (scaled with the object), in
  // `outlineColor`; one text item carries it (DrawItem::outlineWidth).
  float outlineWidth = 0.f;
  Color outlineColor = Color::black();
  // Shadow: one copy offset by `shadowOffset` (canvas units, y up) when its alpha is above 0.
  Vec2 shadowOffset{3.f, -3.f};
  Color shadowColor = Color::clear();

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  void appendDraw(DrawList& list, const UINode& node, int layer) const override;

 private:
  std::string text_;
};

}  // namespace platform
