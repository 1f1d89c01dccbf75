// SPDX-License-Identifier: MIT
#include "rewards/Reward.h"

#include <array>

#include "foundation/ProgressKeys.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

namespace {

// Links each reward type to its name and its saved key, and adds a reward to the saved progress.
// The name lookups share one table, searched in both directions, while the keys come from a
// switch; a new type needs an entry in both. pay takes its key from that switch.
struct Row {
  RewardType type;
  std::string_view name;
};
constexpr std::array<Row, 4> kRows{{
    {RewardType::Coin, "Coin"},
    {RewardType::Dynamite, "Dynamite"},
    {RewardType::Presto, "Presto"},
    {RewardType::Reviver, "Reviver"},
}};

}  // namespace

std::optional<std::string_view> Reward::storeKey(RewardType type) {
  switch (type) {
    case RewardType::Coin:
      return keys::TotalCoins;
    case RewardType::Dynamite:
      return "Explosive1Ammo";
    case RewardType::Presto:
      return keys::TotalBoost;
    case RewardType::Reviver:
      return keys::TotalPotions;
  }
  return std::nullopt;
}

std::string_view Reward::name(RewardType type) {
  for (const Row& row : kRows) {
    if (row.type == type) return row.name;
  }
  return {};
}

std::optional<RewardType> Reward::fromName(std::string_view name) {
  for (const Row& row : kRows) {
    if (row.name == name) return row.type;
  }
  return std::nullopt;
}

bool Reward::pay() const {
  const auto key = storeKey(type);
  if (!key) return false;
  // Coins and dynamite start from 0. With no boosts saved yet, a Presto reward of 3 stores 10 + 3
  // = 13, not 3.
  int absent = 0;
  if (type == RewardType::Presto) absent = keys::kBattleDefaultBoosts;
  if (type == RewardType::Reviver) absent = keys::kBattleDefaultPotions;
  platform::ProgressStore::SetInt(*key, platform::ProgressStore::GetInt(*key, absent) + amount);
  return true;
}

}  // namespace deckguard
