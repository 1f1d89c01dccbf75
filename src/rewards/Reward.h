// SPDX-License-Identifier: MIT
// One reward of the calendar or the wheel: what it gives and how many. A type outside the
// four known ones (a damaged table, a test) pays nothing.
#pragma once

#include <optional>
#include <string_view>

namespace deckguard {

enum class RewardType { Coin = 0, Dynamite = 1, Presto = 2, Reviver = 3 };

struct Reward {
  RewardType type = RewardType::Coin;
  int amount = 0;

  // The saved key the reward adds to ("TotalCoins", "Explosive1Ammo", "TotalBoost",
  // "TotalPotions"); nothing for an unknown type.
  static std::optional<std::string_view> storeKey(RewardType type);
  // "Coin", "Dynamite", "Presto", "Reviver"; empty for an unknown type.
  static std::string_view name(RewardType type);
  // The type with that name.
  static std::optional<RewardType> fromName(std::string_view name);

  // Adds the amount to the saved progress (not flushed: the caller flushes when its rules
  // say so). A key that is absent counts from what the battle reads for it (10 boosts, 5
  // potions), so a reward never takes away what the player already has. False for an
  // unknown type, which changes nothing.
  bool pay() const;
};

}  // namespace deckguard
