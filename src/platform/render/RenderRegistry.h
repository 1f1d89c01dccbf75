// SPDX-License-Identifier: MIT
// Every enabled Renderer, in the order it became enabled. A drawing component adds itself
// in OnEnable and removes itself in OnDisable; the render system walks the list each frame.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class RenderRegistry {
 public:
  static void add(const Renderer* r);
  static void remove(const Renderer* r);
  static const std::vector<const Renderer*>& all();
  // Asks every registered renderer for its items, then sorts the list.
  static void collect(DrawList& list);
};

}  // namespace platform
