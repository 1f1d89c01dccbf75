// SPDX-License-Identifier: MIT
// Every enabled Renderer, in the order it became enabled. A drawing component adds itself
// in OnEnable and removes itself in OnDisable; the render system walks the list each frame.
// Each renderer knows its place in the list, so adding and removing cost the same whatever
// the crowd; a removal leaves a hole that a later pass closes, keeping the order.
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

 private:
  struct Registry {
    std::vector<const Renderer*> renderers;  // nullptr where one was removed
    std::size_t holes = 0;
    bool collecting = false;  // holes stay while collect walks the list
  };
  static Registry& registry();
  static void closeHoles();
};

}  // namespace platform
