// SPDX-License-Identifier: MIT
// Lays out the player's pieces of the battle screen from content/weapons.json: the shooting
// area of the field, the player figure on the ship (its rig, the guns in its hands, the fire
// point with the muzzle flash, the arm that aims), and the eight weapon buttons of the HUD
// with their guns, ammunition counters and magazine displays. Only the equipped buttons are
// shown; WeaponSelection switches between them.
//
// Creation order matters and is kept here: the buttons, then WeaponSelection, then the
// player controller, so that on the first frame each button has loaded its weapon before the
// starting weapon is picked, and that before the controller takes the weapon over.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform {
class Animator;
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {

class PlayerController;
class WeaponSelection;
class WeaponCatalog;

struct PlayerPieces {
  PlayerController* player = nullptr;
  WeaponSelection* selection = nullptr;
  platform::GameObject* figure = nullptr;  // the animated figure, a child of the player
  platform::GameObject* shootingArea = nullptr;
  platform::GameObject* arm = nullptr;        // the arm that aims, holding the guns
  platform::GameObject* firePoint = nullptr;  // the muzzle of the gun in hand, under the arm
};

class PlayerBuilder {
 public:
  // Builds the figure's rig parts under `figure` (the screen's rig builder), on `sortingLayer`.
  using RigBuild =
      std::function<void(platform::GameObject& figure, std::string_view rig, std::string_view sortingLayer)>;

  // Builds every piece with the game's catalogue; nothing (logged) when it cannot be read.
  static std::optional<PlayerPieces> build(platform::Scene& scene, platform::GameObject& ship,
                                           platform::GameObject& hudCanvas, std::string_view sortingLayer,
                                           const RigBuild& buildRig);
  // The same with a given catalogue (tests).
  static PlayerPieces build(platform::Scene& scene, const WeaponCatalog& catalog, platform::GameObject& ship,
                            platform::GameObject& hudCanvas, std::string_view sortingLayer, const RigBuild& buildRig);
};

}  // namespace deckguard
