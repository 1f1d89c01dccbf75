// SPDX-License-Identifier: MIT
// What launching the game does to the saved progress, before anything reads it: a player
// who has not finished the tutorial ("TuT" still 0) starts from nothing at every launch,
// and a new player is marked as one ("NewUser" = "Yes") and given the starting coins once.
// The platform settings store is never touched. The first screen's bootstrap object runs
// the steps: the wipe when it is created, the rest when it first becomes active.
#pragma once

namespace deckguard {

class ProgressStartup {
 public:
  static constexpr int kStartingCoins = 500;
  static constexpr int kCoinsGranted = 2;  // the value of "Once" after the grant

  // While "TuT" reads 0, deletes every key of the saved progress.
  static void wipeUnfinishedTutorial();
  // True for a returning player ("NewUser" is "No"); anyone else is stored as new
  // ("NewUser" = "Yes") and flushed.
  static bool markPlayer();
  // Grants the starting coins while "Once" reads 0. The grant is made durable by the next
  // flush of whatever the player does first.
  static void grantStartingCoins();

  // The three steps in launch order; returns true for a returning player.
  static bool run();
};

}  // namespace deckguard
