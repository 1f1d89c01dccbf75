// SPDX-License-Identifier: MIT
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0.f, 0.f, 0.f, 0.f};
  const float w = static_cast<float>(windowWidth);
  const float h = static_cast<float>(windowHeight);
  const float s = std::min(w / kDesignWidth, h / kDesignHeight);
  // Round the size first, then centre it, so both bars differ by at most one unit.
  const float boxW = std::round(kDesignWidth * s);
  const float boxH = std::round(kDesignHeight * s);
  return {std::floor((w - boxW) * 0.5f), std::floor((h - boxH) * 0.5f), boxW, boxH};
}

Vec2 Letterbox::toDesign(Vec2 window) const {
  if (width <= 0.f || height <= 0.f) return {};
  return {(window.x - x) * kDesignWidth / width, (y + height - window.y) * kDesignHeight / height};
}

Vec2 Letterbox::toWindow(Vec2 design) const {
  return {x + design.x * width / kDesignWidth, y + height - design.y * height / kDesignHeight};
}

}  // namespace platform
