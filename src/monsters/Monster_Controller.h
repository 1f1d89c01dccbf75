// SPDX-License-Identifier: MIT
// One monster on the battlefield. The wave spawner creates it from its kind's template,
// writes its placement fields (end point, sorting layer and order, ripple layers, speed) right
// after creation, and adds it to the live list. When it first becomes active (Start) it sets
// itself up: full health, stored battle values, and the layering of its picture parts.
//
// Ownership: every GameObject pointer below names an object inside the monster's own tree
// (set by its template) or a point of the battle screen (set by the spawner); the monster
// owns none of them. The points outlive every monster of their screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace deckguard {

class Monster_Controller : public platform::Component {
 public:
  // The monster kinds; every template carries one in `monsterType`.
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
  static constexpr int kMonsterTypeCount = 20;
  static const std::array<std::string_view, kMonsterTypeCount>& monsterTypeNames();
  static std::string_view monsterTypeName(MonsterTypes type);
  static std::optional<MonsterTypes> monsterTypeFromName(std::string_view name);
  // Kinds 8, 13 and 19.
  static bool isBoss(MonsterTypes type);
  // The two spider kinds placed at spider points, which never walk.
  static bool isStandingSpider(MonsterTypes type);

  // Template values.
  std::string uniqueID;  // two-digit catalogue number, "01", "02", ...
  MonsterTypes monsterType = MonsterTypes::Default;
  float speed = 0.f;        // world units per second; negative walks away from the target
  float healthPower = 0.f;  // current health; the template's value is full health
  std::int32_t attackPower = 0;
  bool to_and_FroMonster = false;
  bool flyingMonster = false;

  // Movement and state.
  bool freezeMonster = false;
  bool isMoveAllow = true;  // the per-frame movement runs only while true
  bool isMonsterMoving = false;
  platform::GameObject* endPoint = nullptr;           // horizontal stop for the attack
  platform::GameObject* endPoint_Mushtree = nullptr;  // the two walking bosses' stop
  bool attacking = false;
  bool isDied = false;
  // Shared by all monsters: set by the battle panels at victory and final defeat, cleared by
  // a restart and by every monster's set-up.
  static inline bool isLevelEnd = false;
  float monsterTotalHealth = 0.f;
  std::int32_t monsterValue = 2;  // coins the monster is worth
  bool _monsteronFire = false;

  // Given by the spawner.
  std::string sortingLayerName;          // "MonsterLayer1" .. "MonsterLayer6"
  std::int32_t sortinglayerNumber = 0;   // order offset inside that layer
  bool isTwinGenerated = false;          // on a split twin's copy: it is the copy

  // Picture parts (the template's children).
  platform::GameObject* monsterSprite = nullptr;    // root of the picture parts
  platform::GameObject* monsterSkeleton = nullptr;  // the electrocuted picture
  platform::GameObject* fireFlameEffect = nullptr;  // flame overlay
  platform::GameObject* deathRipple = nullptr;      // water ripples of the death
  platform::GameObject* movingRipples = nullptr;    // water ripples while walking
  platform::GameObject* healthBar = nullptr;

  // Values read at set-up.
  bool checkHealth = false;   // a boss still has its losing dialogue to trigger
  float inatialHealth = 0.f;  // a boss's template health
  std::int32_t skullDamage = 0;
  std::int32_t tarViscosity = 0;  // percent of `orignalSpeed` kept inside tar
  float orignalSpeed = 0.f;
  float fireDuration = 50.f;  // seconds of burning left

  // Called by the spawner right after creation: both stop points become `endpoint`'s object.
  void EndPoint(platform::Transform* endpoint);
  // The first child of `movingRipples` draws on `layerName` at order `layerNumber`.
  void SetMovingFrontRippleLayer(std::string_view layerName, int layerNumber);
  // Child 1 of `deathRipple` draws on the back layer with its order raised by `backNumber`,
  // child 0 on the front layer raised by `frontNumber`; with more than two children, child 3
  // goes like child 1 and child 2 like child 0.
  void SetDeathRippleLayer(std::string_view backName, int backNumber, std::string_view frontName, int frontNumber);
  // Fire-out: the monster stops burning.
  void DisableFire();
  // Copies the state that a split twin takes from its parent: kind, health, speed and the
  // state flags (a copy of an attacking twin is attacking too).
  void copyStateFrom(const Monster_Controller& parent);

  // Set-up, in the first frame after creation: the spawner's writes are all in place.
  // Walking, attacks and damage build on this set-up and on the fields above.
  void Start() override;

 private:
  // Moves every picture part to `sortingLayerName` with its order raised by
  // `sortinglayerNumber`; the skeleton and the flame overlay follow.
  void applyLayering();
};

}  // namespace deckguard
