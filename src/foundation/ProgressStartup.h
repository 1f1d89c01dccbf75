// SPDX-License-Identifier: MIT
// What launching the game does to the saved progress, before anything reads it: a player
// who has not finished the tutorial ("TuT" still 0) starts from nothing at every launch,
// and a new player is marked as one ("NewUser" = "Yes") and given the starting coins once.
// The platform settings store is never touched. Run by the first screen when it is created.
#pragma once

namespace deckguard {

class ProgressStartup {
 public:
  static constexpr int kStartingCoins = 500;
  static constexpr int kCoinsGranted = 2;  // the value of "Once" after the grant

  // Returns true for a returning player ("NewUser" is "No" after the wipe).
  static bool run();
};

}  // namespace deckguard
