// SPDX-License-Identifier: MIT
// Builds the ship at the left of the battle field with everything it carries: the hull and
// its rig (content/art/<figure>/rig.json), the ship's controller with its health and shield
// bars on the HUD, the fire on the deck, the switch-board of defences with the five defence
// objects (web shooter, spikes, lifebuoy, metal guard with its shield, tar barrel with its
// tar zones on the lanes), and the bomb shooter with its cannon. Each defence shows only
// when owned. The values come from content/defences.json (read once per process; a file
// that cannot be read is reported and the defaults of the code are used).
//
// Use from the battle screen's builder:
//   registerShipTemplates(engine);                    // once, with the other templates
//   GameObject& ship = buildShip(scene, {.figure = ..., .at = ..., .layer = ...,
//                                        .hudCanvas = hud.canvas, .camera = &camera});
//   spawner.shipAnimator = ship.GetComponent<platform::Animator>();
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard::screens {

// Where the battle screen puts the ship (its "ship" entry of game_screen.json).
struct ShipPlacement {
  std::string figure = "ship";
  platform::Vec2 at{-7.f, 0.55f};
  std::string layer = "MonsterLayer6";
  platform::GameObject* hudCanvas = nullptr;  // the bars go here; on a canvas of their own when null
  platform::GameObject* camera = nullptr;     // gets the camera shake when set
};

// content/defences.json.
struct DefenceLayout {
  struct Bar {
    platform::Vec2 at;
    platform::Vec2 size{420.f, 56.f};
  };
  struct BombLevel {
    float speed = 10.f;
    float arcHeight = 1.f;
    float scale = 1.f;
  };
  struct TarZone {
    platform::Vec2 at;
    platform::Vec2 size{3.2f, 0.5f};
    std::string layer = "MonsterLayer1";
  };
  float health = 100.f;
  float flashSpeed = 5.f;
  float showDialogue = 35.f;
  float lifebuoyBonus = 150.f;
  std::vector<platform::Vec2> flames;  // on the deck, from the ship's origin
  Bar healthBar{{340.f, -70.f}};
  Bar shieldBar{{340.f, -136.f}};
  float maxDis = 15.f;
  float minDis = 0.f;
  float firstBombDelay = 6.f;
  platform::Vec2 muzzle;  // the cannon's mouth, from the cannon's pivot
  std::string blastSound;
  float blastVolume = 1.f;
  std::vector<platform::Vec2> fallbackTargets;  // world points
  std::vector<BombLevel> bombs{BombLevel{}};
  float fireSpeed = 30.f;
  std::string shotSound;
  float shotVolume = 1.f;
  std::vector<TarZone> tarZones;
};

// Reads a defences file; nothing (with `error` naming the file and entry) when it is broken.
std::optional<DefenceLayout> readDefenceLayout(const std::filesystem::path& file, std::string& error);
// content/defences.json, read once; the defaults when it cannot be read (the error is logged).
const DefenceLayout& defenceLayout();

// Template names.
std::string shipBombTemplate(int level);  // "ShipBomb1", "ShipBomb2", ...
inline constexpr const char* kShipBombBlastTemplate = "ShipBombBlast";
inline constexpr const char* kWebShotTemplate = "Webo_Shot";

// Registers the bombs (one per upgrade level), the bomb blast and the web shot's picture.
void registerShipTemplates(platform::Engine& engine);

// Builds the ship; returns its root, which carries the ship's Animator ("ship").
platform::GameObject& buildShip(platform::Scene& scene, const ShipPlacement& placement);

}  // namespace deckguard::screens
