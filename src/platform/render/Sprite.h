// SPDX-License-Identifier: MIT
// A sprite: a named picture from content/art with its size in world units and its pivot.
// Sprites are owned by the SpriteLibrary and live for the whole process; components hold
// `const Sprite*`. Headless runs know every sprite's size without rasterising it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace platform {

struct Sprite {
  std::string name;        // e.g. "monsters/snail/body"
  std::uint32_t id = 0;    // index in the library
  Vec2 size{1.f, 1.f};     // world units at scale 1 (the art's pixels / pixelsPerUnit)
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
};

}  // namespace platform
