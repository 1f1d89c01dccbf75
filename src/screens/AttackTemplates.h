// SPDX-License-Identifier: MIT
// The monsters' ranged attacks as the battle screen lays them out, from content/attacks.json:
// the spit and web projectile templates, the boss tree's bubble template, the arming of the
// ship's web shot, and what each monster kind carries (its spitter, its thrower, the boss
// tree's spit and bubbles, the sleepy mushroom's waking, the web spider's landing).
//
// Use with the other templates:
//   AttackTemplates::registerWith(engine);                // once per engine
//   AttackTemplates::equipMonster(scene, root, type);     // in a monster template's builder,
//                                                         // after its picture (`monsterSprite`)
// The file is read once per process; a file that cannot be read is reported with its name
// and entry, and the monsters then have no ranged attacks (their other attacks still work).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "monsters/MonsterController.h"
#include "monsters/SpitProjectile.h"
#include "monsters/WaspController.h"

namespace platform {
class Engine;
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard::screens {

struct AttackLayout {
  struct Projectile {
    std::string templateName;
    SpitProjectile::SpitOwner owner = SpitProjectile::SpitOwner::Webo;
    std::vector<std::string> looks;  // sprites; the first shows unless a thrower picks one
    float size = 0.5f;               // world units across
    std::string hitSound;
    float hitVolume = 1.f;
  };
  struct Bubble {
    std::string templateName = "TreeBossBubble";
    std::string sprite = "fx/bubble";
    float size = 0.6f;
    float speed = 2.5f;  // along its path
    std::string splashSound;
  };
  // A wasp's or a dragon's timed spitting.
  struct Spitter {
    std::string projectile;
    std::string from;  // rig part path under the picture
    float speed = 5.f;
    std::int32_t attackPower = 0;
    std::string sound;
    float volume = 1.f;
    WaspController::Timing timing;
  };
  // Spits and webs thrown at animation frames.
  struct Thrower {
    std::string projectile;
    std::string mouth;  // rig part paths under the picture
    std::string hand;   // empty: no web hand
    float speed = 5.f;
    std::string sound;
    float volume = 1.f;
  };
  struct Tree {
    std::string projectile;
    std::string mouth;
    float speed = 5.f;
    std::string spitSound;
    std::string bubbleFrom;
    std::string bubbleSound;
    nlohmann::json path;  // the WaypointPath content form, world points
  };
  struct Kind {
    std::optional<Spitter> spitter;
    std::optional<Thrower> thrower;
    std::optional<Tree> tree;
  };

  std::vector<Projectile> projectiles;
  Bubble bubble;
  std::string webShotHitSound;
  float webShotHitVolume = 1.f;
  std::map<MonsterController::MonsterTypes, Kind> kinds;
};

class AttackTemplates {
 public:
  // Reads content/attacks.json's form; on a bad file returns nothing and sets `error`,
  // naming the file and the entry.
  static std::optional<AttackLayout> read(const std::filesystem::path& file, std::string& error);
  // The battle's layout (content/attacks.json, read once; empty when it cannot be read).
  static const AttackLayout& layout();

  // Registers the projectile and bubble templates, and arms the ship's web shots.
  static void registerWith(platform::Engine& engine, const AttackLayout& layout = AttackTemplates::layout());
  // Gives a monster template its kind's attacks; `root` carries the MonsterController, whose
  // `monsterSprite` (the animated picture) is already set.
  static void equipMonster(platform::Scene& scene, platform::GameObject& root, MonsterController::MonsterTypes type,
                           const AttackLayout& layout = AttackTemplates::layout());
};

}  // namespace deckguard::screens
