// SPDX-License-Identifier: MIT
// The records of a level's waves, as authored in content/levels/. A level is a list of
// waves; a wave is a list of entries, each a monster kind with a count and a spacing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/MonsterTypes.h"

namespace deckguard {

// One entry of a wave.
struct Monster {
  std::string name = "Monster";  // a label only
  std::string monster;           // the template of the kind to create
  bool isFlyingMonster = false;  // the kind follows a flying path
  std::int32_t monsterCount = 1;
  float monsterRate = 0.f;  // seconds of game time between two monsters of this entry
  // Filled from the monster catalogue when the level is loaded: the template's kind and
  // its unique id, so the spawner needs no template to tell a spider from a boss.
  MonsterTypes monsterType = MonsterTypes::Default;
  std::string uniqueID;
};

struct Wave {
  std::string name = "Wave";    // a label only
  float monsterTypeRate = 0.f;  // seconds of game time between the starts of two entries
  std::vector<Monster> monstersType;
};

// Per monster kind (its unique id), a count.
using MonsterDictionary = std::map<std::string, std::int32_t>;

}  // namespace deckguard
