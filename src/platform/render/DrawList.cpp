// SPDX-License-Identifier: MIT
#include "platform/render/DrawList.h"

#include <algorithm>

namespace platform {

namespace {

// A signed number as an unsigned one of the same order.
std::uint64_t ordered(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

}  // namespace

void DrawList::sort() {
  keys_.clear();
  keys_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    // Space fills the upper half of `high` and layer the lower, with order and submission packed
    // the same way in `low`. Flipping the sign bit makes order -1 become 0x7FFFFFFF, just below
    // order 0 at 0x80000000.
    keys_.push_back({.high = static_cast<std::uint64_t>(item.space) << 32 | ordered(item.layer),
                     .low = ordered(item.order) << 32 | item.sequence,
                     .index = static_cast<std::uint32_t>(i)});
  }
  // std::sort is not stable; the sequence that add() gave each item is what settles equal orders.
  std::sort(keys_.begin(), keys_.end(),
            [](const SortKey& a, const SortKey& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; });
  sorted_.clear();
  sorted_.reserve(items_.size());
  for (const SortKey& key : keys_) sorted_.push_back(items_[key.index]);
  items_.swap(sorted_);
}

}  // namespace platform
