// SPDX-License-Identifier: MIT
#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace platform {

void DrawList::sort() {
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.space, a.layer, a.order, a.sequence) < std::tie(b.space, b.layer, b.order, b.sequence);
  });
}

}  // namespace platform
