// SPDX-License-Identifier: MIT
// The coins the shop spends: the working balance, loaded from "TotalCoins" when the shop
// starts, and the one way every purchase pays. A payment writes the new balance to the store
// at once, tells the listener (the screen's coin counter) and flushes.
#pragma once

#include <functional>

namespace deckguard {

class ShopWallet {
 public:
  int coins = 0;  // the working balance
  // Called after each save with the stored balance.
  std::function<void(int)> onSaved;

  // Reads "TotalCoins" into the balance.
  void load();
  // False, changing nothing, when the balance is below `price`; otherwise takes the price,
  // saves and returns true.
  bool pay(int price);
  // Writes the balance to "TotalCoins", tells the listener and flushes.
  void save();
};

}  // namespace deckguard
