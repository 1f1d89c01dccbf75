// SPDX-License-Identifier: MIT
// An axis-aligned rectangle in canvas units (1920x1080, origin bottom-left), min inclusive,
// max exclusive, so two controls that share an edge never both contain a point on it.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

struct Rect {
  Vec2 min{};
  Vec2 max{};

  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 size() const { return {width(), height()}; }
  constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  constexpr bool empty() const { return !(max.x > min.x && max.y > min.y); }
  constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  constexpr Rect intersect(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
