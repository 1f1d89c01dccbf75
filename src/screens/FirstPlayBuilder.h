// SPDX-License-Identifier: MIT
// The parts of the battle screen a new player meets first, and their wiring into the rest of
// the battle: the gifts (bubbles, boxes, dropped coins), the boost and its HUD button, the
// monster introductions and the player's dialogue, the battle tutorials with their hints, and
// the HUD's pop effect.
//
// Two steps, because the order of creation is the order of each physics step: `createGifts`
// before the player (a tap on a gift is taken before the gun sees it), `build` once every
// other part of the battle exists.
#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class BattlePanels;
class BattleState;
class Boost;
class CoinCounter;
class Gifts;
class MonsterIntro;
class PopupAnimation;
class PowerupController;
class TutorialManager;
class WaveSpawner;
struct PlayerPieces;
}  // namespace deckguard

namespace deckguard::screens {

struct FirstPlayInputs {
  Gifts* gifts = nullptr;
  platform::GameObject* hudCanvas = nullptr;
  platform::GameObject* coinBar = nullptr;  // where coins fly
  WaveSpawner* spawner = nullptr;
  CoinCounter* coins = nullptr;
  BattleState* battle = nullptr;
  BattlePanels* panels = nullptr;
  PowerupController* powerups = nullptr;  // the explosive slots (none when their content is broken)
  const PlayerPieces* player = nullptr;
};

struct FirstPlayParts {
  TutorialManager* tutorial = nullptr;
  MonsterIntro* intro = nullptr;
  Boost* boost = nullptr;
  PopupAnimation* popup = nullptr;
};

class FirstPlayBuilder {
 public:
  static Gifts& createGifts(platform::Scene& scene);
  static FirstPlayParts build(platform::Scene& scene, const FirstPlayInputs& inputs);
};

}  // namespace deckguard::screens
