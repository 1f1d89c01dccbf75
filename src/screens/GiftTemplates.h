// SPDX-License-Identifier: MIT
// The templates of the battle's gifts, laid out from content/gifts.json: the coin a monster
// drops, the coin bubble and the coin that leaves it, the gift box on its balloons, and the
// mystery items a box releases (coins, the ammunition of each weapon, each explosive), each
// with the amount it credits. Also the values the gift manager takes from that file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace deckguard::screens {

struct GiftLayout {
  std::int32_t coinGenerationProbability = 50;
  std::int32_t coinRewardedAmount = 10;
  std::int32_t bubbleCoinReward = 10;
  std::int32_t coinGiftProbability = 30;
  platform::Vec2 boxAt{};
  std::vector<platform::Vec2> bubblePoints;
  std::int32_t coinItem = 10;
  std::array<std::int32_t, 9> ammunitionItems{};  // by weapon id (0 and 1 unused)
  std::array<std::int32_t, 10> explosiveItems{};  // by kind, id - 1
};

class GiftTemplates {
 public:
  static constexpr const char* kCoinGift = "CoinGift";
  static constexpr const char* kBubbleCoin = "BubbleCoin";
  static constexpr const char* kFlyingCoin = "FlyingCoin";
  static constexpr const char* kGiftBox = "GiftBox";

  // Reads content/gifts.json; nothing (with `error` naming the field) when it is broken.
  static std::optional<GiftLayout> readLayout(std::string& error);
  // Registers every gift template; false (with `error`) when the layout cannot be read.
  static bool registerWith(platform::Engine& engine, std::string& error);

  // The names of the item templates.
  static std::string coinItem() { return "GiftItemCoin"; }
  static std::string ammunitionItem(int weaponId);
  static std::string explosiveItem(int kind);  // 0-based kind
};

}  // namespace deckguard::screens
