// SPDX-License-Identifier: MIT
// One battle of an autoplay campaign, as its CSV row holds it and its plot draws it: the level,
// which try of that level it was, the result, its length in game time, the ship's full health
// and its health at the end, the coins the tally paid and the coins held after it, what the shop
// visit that followed spent and bought, the shots fired and the revives taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deckguard::app {

struct CampaignRow {
  int level = 0;
  int attempt = 1;  // 1 for the first battle of a level, 2 for its first replay, ...
  bool won = false;
  double gameSeconds = 0.0;
  float shipHealthFull = 0.f;  // the most it had in the battle (its full health)
  float shipHealth = 0.f;      // left at the end, 0 at the least
  int coins = 0;               // the tally's total
  int coinsHeld = 0;           // "TotalCoins" once the tally has paid
  int spent = 0;               // coins the shop visit after this battle spent
  std::string bought;          // that visit's purchases, "weapon1:upgrade weapon2:buy", or empty
  int shots = 0;
  int revives = 0;

  // The ship's health left as a share of its full health, in percent.
  float shipHealthPercent() const;

  static std::string csvHeader();
  std::string csvRow() const;
  // The rows of a CSV written by csvRow under csvHeader; false with `error` naming the line
  // for anything else.
  static bool parseCsv(std::string_view text, std::vector<CampaignRow>& rows, std::string& error);
};

}  // namespace deckguard::app
