// SPDX-License-Identifier: MIT
// The ship's web shooter (defence 2, the object `Webo`): it shoots a web at the first flying
// monster that comes within range, then reloads. Range and reload time follow the defence's
// upgrade level; the damage is "Defence2Damage".
//
// It is the battle context's list of flying targets: a flying monster leaves it when it goes.
//
// Hooks: Awake (creation) plugs it into the battle context (`webShooter`, `flyingTargets`) and
// reads the level and the damage; Update
// looks for a victim and shoots. The shot and its reload are a timed sequence on game time.
//
// Ownership: `flyingMonsters` holds weak handles to every flying monster created in this
// battle (the spawner adds them); a destroyed one reads empty and is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "context/FlyingTargets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
}

namespace deckguard {

class BattleContext;

class WebShooter : public platform::Component, public FlyingTargets {
 public:
  std::vector<platform::Ref<platform::GameObject>> flyingMonsters;  // in creation order
  bool readyToAttack = false;
  bool attackInitiated = true;  // looking for a victim
  std::string spitBullet;       // template of the web shot
  std::int32_t attackPower = 0;
  float waitTime = 0.f;     // seconds between shots
  float attackRange = 0.f;  // world units
  const platform::AudioClip* shotSound = nullptr;
  float shotVolume = 1.f;
  // The web shot's splash on its victim (the attacks' layout).
  const platform::AudioClip* webHitSound = nullptr;
  float webHitVolume = 1.f;
  platform::Ref<platform::GameObject> victimMonster;
  float fireSpeed = 30.f;  // world units per second of the web shot

  // Range and reload time per upgrade level.
  struct Reach {
    float attackRange;
    float waitTime;
  };
  static Reach reachForLevel(int level);
  static constexpr int kReachLevels = 4;    // levels with a reach of their own (the shop's top level)
  static constexpr int kDamageDefault = 5;  // "Defence2Damage" when absent

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The spawner's flying monsters come and go through these.
  void addFlyingMonster(platform::GameObject& monster);
  void removeFlyingMonster(const platform::GameObject& monster) override;

 private:
  platform::Routine shotSequence();
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
