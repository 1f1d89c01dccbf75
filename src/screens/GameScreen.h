// SPDX-License-Identifier: MIT
// The battle screen ("Game") and the monster templates, laid out from content/: the field
// (content/layouts/game_screen.json: scenery, five lanes, the ship, the start, end,
// to-and-fro, spider, flying and spit points), the HUD with the wave bar and the coin
// counter, the battle's managers and the spawner with the screen's own waves
// (content/levels/tutorial.json, or debug.json in debug mode). Monster templates come from
// content/monsters.json with their rigs from content/art.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/LevelData.h"
#include "battle/MonsterCatalog.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace deckguard::screens {

// What the battle screen reads from content/, loaded once per process.
struct GameContent {
  MonsterCatalog monsters;
  std::vector<LevelDefinition> levels;
  BattleScreenWaves screenWaves;
};

class GameScreen {
 public:
  // Loads the content (the first call) and returns it, or nothing with `error` set.
  static const GameContent* content(std::string& error);
  // Registers the "Game" screen and one template per monster of the catalogue.
  static bool registerWith(platform::Engine& engine, std::string& error);
  // Lays the battle screen out in `scene` (the screen builder).
  static void build(platform::Scene& scene, const GameContent& content);
};

}  // namespace deckguard::screens
