// SPDX-License-Identifier: MIT
#include "monsters/Monster_Controller.h"

#include <algorithm>
#include <vector>

#include "foundation/ProgressKeys.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;
using platform::SpriteRenderer;

namespace {

// Holds a monster's kind names, its set-up and the layering of its picture. The spawner's
// placement calls and writes come first; Start then derives the battle values from them and moves
// the sprites to the lane's layer. Names are stored in enum order, because the index is the kind's
// value both ways: "Snail" sits at index 3 and `MonsterTypes::Snail` is 3. A new kind must take
// the same position in both.
constexpr std::array<std::string_view, Monster_Controller::kMonsterTypeCount> kNames = {
    "Default",  "Tutorial",   "Crocodile",      "Snail",          "Snail_NoShell", "Hedgehog",     "Wasper",
    "Scorpian", "BossScorpian", "FemaleBale",   "MaleBale",       "MushroomSleepy", "MushroomBubbly",
    "BossMushTree", "ElectricEye", "Dragon",    "SpiderTwins",    "SpiderWeber",   "SpiderDoctor", "BossSpiderMama",
};

// Full health of a split twin's copy.
constexpr float kTwinCopyFullHealth = 100.f;

// A missing parent or an index past the last child gives null, which the layer helpers below
// accept, so templates may lack parts.
GameObject* childOf(const GameObject* parent, int index) {
  if (parent == nullptr || index >= parent->transform().childCount()) return nullptr;
  return &parent->transform().GetChild(index).gameObject();
}

// The sprite of a picture part: on the part itself.
SpriteRenderer* spriteOf(GameObject* part) { return part ? part->GetComponent<SpriteRenderer>() : nullptr; }

// Replaces the order outright, while `raiseLayer` adds to the one the template gave.
void setLayer(GameObject* part, std::string_view layer, int order) {
  if (SpriteRenderer* s = spriteOf(part)) {
    s->setSortingLayer(layer);
    s->setSortingOrder(order);
  }
}

void raiseLayer(GameObject* part, std::string_view layer, int raise) {
  if (SpriteRenderer* s = spriteOf(part)) {
    s->setSortingLayer(layer);
    // Adding keeps parts stacked as in the template: orders 2 and 5 raised by 10 become 12 and 15.
    // A second call would raise them again.
    s->setSortingOrder(s->sortingOrder() + raise);
  }
}

}  // namespace

const std::array<std::string_view, Monster_Controller::kMonsterTypeCount>& Monster_Controller::monsterTypeNames() {
  return kNames;
}

std::string_view Monster_Controller::monsterTypeName(MonsterTypes type) {
  const auto i = static_cast<std::size_t>(type);
  // A negative value becomes a huge index in the cast, so it also ends up as "?".
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

std::optional<Monster_Controller::MonsterTypes> Monster_Controller::monsterTypeFromName(std::string_view name) {
  // The match is exact, capitals included; an unknown name gives no value rather than `Default`.
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<MonsterTypes>(it - kNames.begin());
}

bool Monster_Controller::isBoss(MonsterTypes type) {
  return type == MonsterTypes::BossScorpian || type == MonsterTypes::BossMushTree ||
         type == MonsterTypes::BossSpiderMama;
}

bool Monster_Controller::isStandingSpider(MonsterTypes type) {
  return type == MonsterTypes::SpiderWeber || type == MonsterTypes::SpiderDoctor;
}

void Monster_Controller::EndPoint(platform::Transform* endpoint) {
  // A null endpoint clears both stop points.
  GameObject* point = endpoint ? &endpoint->gameObject() : nullptr;
  endPoint = point;
  endPoint_Mushtree = point;
}

void Monster_Controller::SetMovingFrontRippleLayer(std::string_view layerName, int layerNumber) {
  setLayer(childOf(movingRipples, 0), layerName, layerNumber);
}

void Monster_Controller::SetDeathRippleLayer(std::string_view backName, int backNumber, std::string_view frontName,
                                             int frontNumber) {
  raiseLayer(childOf(deathRipple, 1), backName, backNumber);
  raiseLayer(childOf(deathRipple, 0), frontName, frontNumber);
  // With exactly three children, child 2 is still raised and the absent child 3 is skipped.
  if (deathRipple != nullptr && deathRipple->transform().childCount() > 2) {
    raiseLayer(childOf(deathRipple, 3), backName, backNumber);
    raiseLayer(childOf(deathRipple, 2), frontName, frontNumber);
  }
}

void Monster_Controller::DisableFire() {
  fireDuration = 0.f;
  _monsteronFire = false;
}

// Full health and `orignalSpeed` are not copied, since the twin's own Start sets them. That Start
// takes its normal speed from the `speed` copied here.
void Monster_Controller::copyStateFrom(const Monster_Controller& parent) {
  uniqueID = parent.uniqueID;
  monsterType = parent.monsterType;
  speed = parent.speed;
  healthPower = parent.healthPower;
  attackPower = parent.attackPower;
  monsterValue = parent.monsterValue;
  freezeMonster = parent.freezeMonster;
  isMoveAllow = parent.isMoveAllow;
  isMonsterMoving = parent.isMonsterMoving;
  attacking = parent.attacking;
  _monsteronFire = parent._monsteronFire;
  fireDuration = parent.fireDuration;
}

void Monster_Controller::Start() {
  if (isBoss(monsterType)) {
    checkHealth = true;
    // Taken before the boss loses any health in battle, as a record of what it started with.
    inatialHealth = healthPower;
  }
  // The flag is static, so one monster's set-up clears it for all of them.
  isLevelEnd = false;
  // A twin's copy may begin with its parent's reduced health, so that cannot serve as its full
  // health: copied at 40, it counts as 40 of 100.
  monsterTotalHealth = isTwinGenerated ? kTwinCopyFullHealth : healthPower;
  skullDamage = ProgressStore::GetInt(keys::explosiveDamage(8), keys::kSkullDamageDefault);
  tarViscosity = ProgressStore::GetInt(keys::defenceDamage(5), keys::kTarViscosityDefault);
  // Keeps the normal speed apart from `speed`, so a percentage slowdown has a fixed base to work
  // from.
  orignalSpeed = speed;
  // Needs the spawner's layer name and number in place, and must run once per monster because the
  // orders are raised, not set.
  applyLayering();
  // The monsters create the switch when it is missing; the write is flushed by the next
  // flush of any other part of the game.
  if (!ProgressStore::HasKey(keys::Sound)) ProgressStore::SetBool(keys::Sound, true);
}

void Monster_Controller::applyLayering() {
  // Every part of the picture goes to the lane's layer, nested rig parts too: a part hung
  // from another (an eye on a stalk) must not stay behind on the template's layer.
  if (monsterSprite != nullptr) {
    std::vector<SpriteRenderer*> parts;
    for (const platform::Transform* child : monsterSprite->transform().children()) {
      child->gameObject().GetComponentsInChildren(parts, true);
    }
    for (SpriteRenderer* part : parts) {
      part->setSortingLayer(sortingLayerName);
      part->setSortingOrder(part->sortingOrder() + sortinglayerNumber);
    }
  }
  // The skeleton picture takes the lane's number as its whole order, whereas the flame keeps its
  // template order on top of it.
  setLayer(childOf(monsterSkeleton, 0), sortingLayerName, sortinglayerNumber);
  raiseLayer(childOf(fireFlameEffect, 0), sortingLayerName, sortinglayerNumber);
}

}  // namespace deckguard
