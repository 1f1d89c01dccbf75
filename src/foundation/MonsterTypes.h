// SPDX-License-Identifier: MIT
// The monster kinds, numbered as the monster catalogue (content/monsters.json) and the saved
// progress number them. Wave entries and the level choice name kinds by this number; what a
// kind does is the monsters' business (monsters/MonsterController).
#pragma once

#include <cstdint>

namespace deckguard {

enum class MonsterTypes : std::int32_t {
  Default = 0,
  Tutorial = 1,
  Crocodile = 2,
  Snail = 3,
  Snail_NoShell = 4,
  Hedgehog = 5,
  Wasper = 6,
  Scorpian = 7,
  BossScorpian = 8,
  FemaleBale = 9,
  MaleBale = 10,
  MushroomSleepy = 11,
  MushroomBubbly = 12,
  BossMushTree = 13,
  ElectricEye = 14,
  Dragon = 15,
  SpiderTwins = 16,
  SpiderWeber = 17,
  SpiderDoctor = 18,
  BossSpiderMama = 19,
};
inline constexpr int kMonsterTypeCount = 20;

}  // namespace deckguard
