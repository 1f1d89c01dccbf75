// SPDX-License-Identifier: MIT
#include "platform/core/Handle.h"

namespace platform {

std::vector<std::uint32_t>& HandleTable::freeSlots() {
  static std::vector<std::uint32_t> f;
  return f;
}

Handle HandleTable::acquire() {
  auto& g = generations();
  auto& f = freeSlots();
  if (!f.empty()) {
    const std::uint32_t index = f.back();
    f.pop_back();
    return {index, g[index]};
  }
  g.push_back(1);
  return {static_cast<std::uint32_t>(g.size() - 1), 1};
}

void HandleTable::release(Handle h) {
  auto& g = generations();
  if (!alive(h)) return;
  // Skip generation 0 on wrap-around so that it keeps meaning "never alive".
  g[h.index] = g[h.index] + 1 == 0 ? 1 : g[h.index] + 1;
  freeSlots().push_back(h.index);
}

}  // namespace platform
