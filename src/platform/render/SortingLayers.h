// SPDX-License-Identifier: MIT
// The global list of sorting layers, back to front. Within a layer a higher order draws in
// front. Canvas (UI) items are drawn after every world layer.
#pragma once

#include <array>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 11> kSortingLayers = {
    "Background",    "Default",       "MonsterLayer1",  "MonsterLayer2", "MonsterLayer3", "MonsterLayer4",
    "MonsterLayer5", "MonsterLayer6", "FrontMostLayer", "Effects",       "Overlay",
};

// Index of a layer by name; unknown names map to "Default" (index 1) and report false.
constexpr int sortingLayerIndex(std::string_view name, bool* known = nullptr) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i) {
    if (kSortingLayers[i] == name) {
      if (known) *known = true;
      return static_cast<int>(i);
    }
  }
  if (known) *known = false;
  return 1;
}

}  // namespace platform
