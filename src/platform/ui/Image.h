// SPDX-License-Identifier: MIT
// A sprite (or, without one, a solid rectangle of its colour) stretched over its UIRect.
// A filled image shows only `fillAmount` of itself, cut horizontally or vertically from the
// chosen side, with the sprite's texture cut to match (health bars, timers, loading bars).
#pragma once

#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Start is the left (horizontal) or bottom (vertical) edge; End the right or top.
  enum class FillOrigin { Start, End };

  const Sprite* sprite = nullptr;
  // Drawn instead of `sprite` while set (a Button's pressed and disabled sprites).
  const Sprite* overrideSprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1.f;  // 0..1, used by Type::Filled
  // Shrinks the drawn area to the sprite's aspect ratio, about the pivot.
  bool preserveAspect = false;
  // Degrees counter-clockwise about the rectangle's pivot, for drawing only: presses, masks,
  // fills and children still see the unturned rectangle (a turning wheel, a swinging pointer).
  // Ignored for an image cut by a mask.
  float angle = 0.f;

  // Looks the sprite up in the SpriteLibrary; an unknown name leaves no sprite.
  void setSprite(std::string_view name);
  const Sprite* activeSprite() const { return overrideSprite != nullptr ? overrideSprite : sprite; }

  void appendDraw(DrawList& list, const UINode& node, int layer) const override;
};

}  // namespace platform
