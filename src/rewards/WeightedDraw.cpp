// SPDX-License-Identifier: MIT
#include "rewards/WeightedDraw.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace deckguard {

namespace {
// Picks one index from a weighted list. ChoiceRandom and choose both go through prepare, which
// sorts, adds up and may refuse, so the index refers to the sorted list. ChoiceRandom needs the
// sum before it can draw r; the second prepare, inside choose, leaves the order as it is because
// the sort is stable.
constexpr float kRoundingAllowance = 1e-6f;
}

WeightedDraw::Result WeightedDraw::prepare(std::vector<BonusItem>& items, float& sum) {
  if (items.empty()) return {std::nullopt, "There are no items to draw from"};
  std::stable_sort(items.begin(), items.end(),
                   [](const BonusItem& a, const BonusItem& b) { return a.percent() > b.percent(); });
  sum = 0.f;
  for (const BonusItem& item : items) sum += item.percent();
  if (sum > 1.f + kRoundingAllowance) return {std::nullopt, kTooLikely};
  return {};
}

WeightedDraw::Result WeightedDraw::choose(std::vector<BonusItem>& items, float r) {
  float sum = 0.f;
  if (Result refused = prepare(items, sum); !refused.error.empty()) return refused;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Weights 0.5, 0.3, 0.2 and r = 0.6: 0.6 is above 0.5, about 0.1 is left, and index 1 wins.
    if (r <= items[i].percent()) return {i, {}};
    r -= items[i].percent();
  }
  // Float subtraction can leave a sliver of r after the last item.
  return {items.size() - 1, {}};
}

WeightedDraw::Result WeightedDraw::ChoiceRandom(std::vector<BonusItem>& items) {
  float sum = 0.f;
  if (Result refused = prepare(items, sum); !refused.error.empty()) return refused;
  return choose(items, platform::Random::Range(0.f, sum));
}

}  // namespace deckguard
