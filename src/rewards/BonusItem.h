// SPDX-License-Identifier: MIT
// One slot of the bonus arrow: an id, a weight in percent and where the arrow points for it.
#pragma once

namespace deckguard {

struct BonusItem {
  int id = 0;
  float probabilityPercent = 0.f;  // a weight, in percent
  float angle = 0.f;               // degrees, where the arrow ends for this item

  float percent() const { return probabilityPercent / 100.f; }
};

}  // namespace deckguard
