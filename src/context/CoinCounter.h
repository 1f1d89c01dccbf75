// SPDX-License-Identifier: MIT
// The coins of one battle: what the coin counter shows and the bars of the result tally.
// Created anew with every battle screen, so every score starts at 0.
//
// Hooks: Awake plugs it into the battle context (`coins`); OnDestroy takes it out.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class AudioClip;
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class BattleContext;

class CoinCounter : public platform::Component {
 public:
  std::int32_t currentCoins = 0;    // picked up in this battle; shown, never saved
  std::int32_t TotalCoinScore = 0;  // the tally's running total; this is what is saved
  std::int32_t killScore = 0;
  std::int32_t lootScore = 0;
  std::int32_t multiScore = 0;
  std::int32_t doubleScore = 0;
  platform::Label* coinText = nullptr;
  const platform::AudioClip* coinSound = nullptr;  // a coin is collected
  float coinVolume = 0.5f;
  std::int32_t healthBonus = 100;  // the health part of the double bar
  // The coin bar on the HUD (set by the screen's builder): it pops on every gain.
  platform::GameObject* coinBar = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Every monster killed (its value), bubble coin, coin gift and gift-box coin: the counter
  // shows it and the coin sound plays through the sound manager.
  void CollectCoins(std::int32_t amount);
  // Every score stops at the top of its range instead of overflowing.
  void KillCoins(std::int32_t amount) { killScore = platform::saturatingAdd(killScore, amount); }
  void LootCoins(std::int32_t amount) { lootScore = platform::saturatingAdd(lootScore, amount); }
  void MultiKillCoins(std::int32_t amount) { multiScore = platform::saturatingAdd(multiScore, amount); }
  void TotalScore(std::int32_t amount) { TotalCoinScore = platform::saturatingAdd(TotalCoinScore, amount); }

 private:
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
