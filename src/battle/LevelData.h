// SPDX-License-Identifier: MIT
// The levels of content/levels/: one file per level (level_NN.json) with what its button on
// the level map carries, and two files of the battle screen's own waves (tutorial.json for a
// new player's first battle, debug.json for the debug mode). Everything is checked when it
// is read; an error names the file, the level, the wave and the entry.
//
//   {"levelNumber": 3, "arenaNumber": 1, "giftsQuantity": 1,
//    "levelWave": [{"name": "Wave 1", "monsterTypeRate": 6,
//                   "monstersType": [{"monster": "Snail", "monsterCount": 3, "monsterRate": 2.5}]}]}
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/MonsterCatalog.h"
#include "foundation/Wave.h"

namespace deckguard {

// What one level button carries (see LevelButton).
struct LevelDefinition {
  int levelNumber = 0;
  int arenaNumber = 1;
  std::vector<Wave> levelWave;
  int giftsQuantity = 1;
};

// The battle screen's own waves: the tutorial waves, or the debug waves when debug mode is on.
struct BattleScreenWaves {
  std::vector<Wave> tutorialWaves;
  std::vector<Wave> debugWaves;
  bool isDebugMode = false;
};

class LevelData {
 public:
  static constexpr int kArenaCount = 2;

  static std::optional<LevelDefinition> loadLevel(const std::filesystem::path& file, const MonsterCatalog& catalog,
                                                  std::string& error);
  // Every level_NN.json of the folder, sorted by level number; levels must run 1, 2, 3, ...
  static std::optional<std::vector<LevelDefinition>> loadLevels(const std::filesystem::path& folder,
                                                                const MonsterCatalog& catalog, std::string& error);
  // A waves-only file: {"waves": [...]} (debug.json also carries "isDebugMode").
  static std::optional<std::vector<Wave>> loadWaves(const std::filesystem::path& file, const MonsterCatalog& catalog,
                                                    std::string& error);
  static std::optional<BattleScreenWaves> loadBattleScreenWaves(const std::filesystem::path& folder,
                                                                const MonsterCatalog& catalog, std::string& error);
};

}  // namespace deckguard
