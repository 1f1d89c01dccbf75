// SPDX-License-Identifier: MIT
// What the root <svg> element of an art file says about the picture, read without
// rasterising it: its size in art pixels and an optional pivot.
//
// Size: the width and height attributes (unitless, px, pt, pc, mm, cm or in, at 96 pixels
// per inch); a missing or percentage side comes from the viewBox, keeping its aspect.
// Pivot: `data-pivot="0.5 0.1"` (x then y, 0..1 from the bottom-left; space or comma
// separated). Texel scale: `data-texel-scale="0.25"` (over 0, at most 1): smooth art (a
// gradient sky, a glow) that the atlas may rasterise at that fraction of the output's
// pixels, for the GPU to scale up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

struct SvgHeader {
  Vec2 size;                  // art pixels, both sides > 0
  std::optional<Vec2> pivot;  // from data-pivot, when present
  float texelScale = 1.f;     // from data-texel-scale

  // Reads the root element of `text`. On failure returns nothing and sets `error` to what is
  // wrong (no <svg> element, no usable size, a malformed data-pivot or data-texel-scale).
  static std::optional<SvgHeader> parse(std::string_view text, std::string& error);
};

}  // namespace platform
