// SPDX-License-Identifier: MIT
// A draw among items by their weights: the items are sorted in place by weight, largest first
// (items of equal weight keep their order); r is drawn uniformly from 0 to the sum of the
// weights; walking the list, the first item whose weight is at least what is left of r wins,
// and r loses that weight otherwise; past the end, the last item wins.
//
// Weights that add up to more than 1 (100 percent) are refused with "Overall probability is
// greater than 1" (the sum may exceed 1 by float rounding alone, up to 1e-6, and still be
// drawn from); so are no items at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rewards/BonusItem.h"

namespace deckguard {

class WeightedDraw {
 public:
  static constexpr const char* kTooLikely = "Overall probability is greater than 1";

  struct Result {
    std::optional<std::size_t> index;  // into the sorted items
    std::string error;
  };

  // Sorts `items`, then draws with the engine's random generator.
  static Result ChoiceRandom(std::vector<BonusItem>& items);
  // The same with `r` given (a test, a replay): `r` in [0, sum of weights].
  static Result choose(std::vector<BonusItem>& items, float r);
  // The sum of the weights after the checks, or the error; sorts `items`.
  static Result prepare(std::vector<BonusItem>& items, float& sum);
};

}  // namespace deckguard
