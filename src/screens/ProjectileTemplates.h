// SPDX-License-Identifier: MIT
// The projectiles of the player's guns and their effects, built from content/projectiles.json
// and registered by name: bullets, shotgun loads, flames, electric bolts and the rocket, each
// a tree of pictures with its trigger, its body and its Projectile; the impact sparks,
// the rocket's blast and its smoke puffs. Also the gun's side: the fire point (a trigger
// tagged "FirePoint" whose contact launches each new projectile) and the ProjectileLauncher that
// chooses the templates.
//
// Use from the battle screen's builder:
//   ProjectileTemplates::registerWith(engine, error);       // once, with the other templates
//   ProjectileTemplates::addProjectileLauncher(gun, firePoint);    // when the gun is built
//
// The file is read once per process; a broken file is reported once, naming the file and the
// entry, and then no projectile exists: shots make nothing instead of crashing.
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

namespace deckguard {
class ProjectileLauncher;
}

namespace deckguard::screens {

enum class ProjectileKind { Bullet, ShotGun, Flame, Bolt, Rocket };

// One picture of a projectile, a child of it (of the rocket for a rocket).
struct ProjectilePart {
  std::string sprite;
  platform::Vec2 at{};  // local position
  float scale = 1.f;
  float angle = 0.f;  // degrees
  platform::Color tint{};
  float glow = 0.f;  // the picture added over itself (SpriteRenderer::glow): a bright core
};

struct ProjectileLayout {
  std::string name;
  ProjectileKind kind = ProjectileKind::Bullet;
  float speed = 20.f;    // launch speed, world units per second
  float force = 3000.f;  // the fire point's push; the body's mass makes it `speed`
  float collider = 0.1f;
  float damageRadius = 1.f;
  float scale = 1.f;
  std::vector<ProjectilePart> parts;
  std::string spark;  // impact effect template
  // Bolts.
  float constantScale = 0.1645677f;
  std::string segment;
  std::vector<bool> flips;  // one segment each, flipped upside down when true
  std::string tip;
  platform::Color tint{};
  // Rockets.
  std::string smokeEffect;
  std::vector<std::string> smokeSprites;
  std::string launchEffect;  // particle effect name

  // The body's mass that turns `force` over one physics step into `speed`.
  float mass() const;
};

struct ProjectileEffectLayout {
  std::string name;
  std::string particles;  // particle effect name, or empty
  std::string sprite;     // picture, or empty
  float scale = 1.f;
  platform::Color tint{};
  bool grow = false;        // the picture swells and goes, like a blast
  bool rocketPuff = false;  // a rocket's smoke puff
};

struct ProjectileSpawnLayout {
  std::string defaultTemplate, shotGun, doubleShotGun, uziM16Machine, rpg;
  std::vector<std::string> flamethrower, electricShocker;
};

struct ProjectileContent {
  float firePointRadius = 0.3f;
  std::string sortingLayer = "FrontMostLayer";
  int sortingOrder = 20;
  ProjectileSpawnLayout spawn;
  std::vector<ProjectileLayout> projectiles;
  std::vector<ProjectileEffectLayout> effects;
};

class ProjectileTemplates {
 public:
  // Reads and checks a projectiles file; nothing (with `error` naming the file and entry)
  // on any mistake.
  static std::optional<ProjectileContent> read(const std::filesystem::path& file, std::string& error);
  // content/projectiles.json, read on first use; nullptr when it is broken (reported once).
  static const ProjectileContent* content();

  // Registers every projectile and effect template of `content`.
  static void registerWith(platform::Engine& engine, const ProjectileContent& content);
  // The same with the game's content; false (with `error` set) when it is broken.
  static bool registerWith(platform::Engine& engine, std::string& error);

  // Makes `firePoint` (the muzzle's object, under the aiming arm, its x axis along the
  // barrel) the launcher of new projectiles: it is tagged "FirePoint" and gets its trigger;
  // `gun` gets the ProjectileLauncher with the content's templates, aimed from `firePoint`.
  static ProjectileLauncher& addProjectileLauncher(platform::GameObject& gun, platform::GameObject& firePoint,
                                                   const ProjectileContent& content);
  // The same with the game's content (no templates when it is broken).
  static ProjectileLauncher& addProjectileLauncher(platform::GameObject& gun, platform::GameObject& firePoint);

  static constexpr const char* kFirePointTag = "FirePoint";
};

}  // namespace deckguard::screens
