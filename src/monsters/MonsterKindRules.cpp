// SPDX-License-Identifier: MIT
#include "monsters/MonsterKindRules.h"

#include "context/BattleContext.h"
#include "context/ShipTarget.h"
#include "foundation/ProgressKeys.h"
#include "monsters/HedgehogBlastRules.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterKinds.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SnailShellRules.h"
#include "monsters/SpiderDoctorRules.h"
#include "monsters/SpiderMamaRules.h"
#include "monsters/SpiderTwinsRules.h"
#include "monsters/TreeBossRules.h"
#include "monsters/TutorialCrocodileRules.h"

namespace deckguard {

namespace {

// Supplies the plain answers to the hooks a monster calls, and picks the class that overrides them
// for kinds with behaviour of their own. A monster gets its rules from `make`. With the defaults
// here it walks the shared way, starts its attack loop on arrival, and `land` carries each blow to
// the ship and any spike damage back to the monster. The static accessors at the end let derived
// rules change the monster's private state.
constexpr int kSpikesId = 3;  // the defence whose damage the spikes deal

}  // namespace

// The result is never null. A kind with a class of its own also needs a case here, because the
// default branch quietly hands it the plain rules.
std::unique_ptr<MonsterKindRules> MonsterKindRules::make(MonsterTypes type) {
  // The one choice by kind: made once per monster, never in a frame's work.
  switch (type) {
    case MonsterTypes::Tutorial:
      return std::make_unique<TutorialCrocodileRules>();
    case MonsterTypes::Snail:
      return std::make_unique<SnailShellRules>();
    case MonsterTypes::Hedgehog:
      return std::make_unique<HedgehogBlastRules>();
    case MonsterTypes::MushroomSleepy:
      return std::make_unique<SleepyMushroomRules>();
    case MonsterTypes::BossMushTree:
      return std::make_unique<TreeBossRules>();
    case MonsterTypes::SpiderTwins:
      return std::make_unique<SpiderTwinsRules>();
    case MonsterTypes::SpiderDoctor:
      return std::make_unique<SpiderDoctorRules>();
    case MonsterTypes::BossSpiderMama:
      return std::make_unique<SpiderMamaRules>();
    default:
      return std::make_unique<MonsterKindRules>();
  }
}

bool MonsterKindRules::move(MonsterController&) { return false; }

void MonsterKindRules::arrive(MonsterController& monster) {
  // The power goes in undivided as the loop's damage base; the divisor belongs to the blow that
  // `blow` picks.
  monster.MonsterAttackMode(static_cast<float>(monster.attackPower));
}

void MonsterKindRules::afterHit(MonsterController&) {}

bool MonsterKindRules::attackInstead(MonsterController&, float) { return false; }

// Returns a reference, so an override must hand back a blow that outlives the call, not a local
// one.
const MonsterBlow& MonsterKindRules::blow(const MonsterController& monster) const { return monster.kind().attack; }

bool MonsterKindRules::mayBlow(const MonsterController&) const { return true; }

void MonsterKindRules::land(MonsterController& monster, float damage) {
  ShipTarget* ship = monster.battle().shipTarget;
  // Without a ship the blow is dropped whole: no damage there and none back from the spikes.
  if (ship == nullptr) return;
  ship->DamageShip(damage);
  // Hurting the monster comes last, after the ship has taken its damage, so nothing here uses the
  // monster once its own hit has been dealt.
  if (ship->spikesOut()) monster.DamageMonster(keys::atLeast(keys::defenceDamage(kSpikesId), 0, 0), -1);
}

void MonsterKindRules::attackLoopEnded(MonsterController&) {}

void MonsterKindRules::thawedWithoutAttack(MonsterController&) {}

bool MonsterKindRules::walkSoundGivesWay(const MonsterController&, const platform::AudioClip*) const { return false; }

const platform::AudioClip* MonsterKindRules::hitSound(const MonsterController& monster) const {
  return monster.hitSfx_clip;
}

void MonsterKindRules::died(MonsterController&) {}

bool MonsterKindRules::ignoresTutorialFreezes() const { return false; }

bool MonsterKindRules::leadsDynamiteTutorial() const { return false; }

// C++ friendship is not inherited, so derived rules reach these private fields through the base
// class. Each accessor returns a reference to the field itself, and writing to it changes the
// monster at once.
float& MonsterKindRules::speed(MonsterController& monster) { return monster.speed_; }
bool& MonsterKindRules::attacking(MonsterController& monster) { return monster.attacking_; }
bool& MonsterKindRules::walking(MonsterController& monster) { return monster.walking_; }
bool& MonsterKindRules::moveAllowed(MonsterController& monster) { return monster.moveAllowed_; }
platform::GameObject*& MonsterKindRules::bossStop(MonsterController& monster) { return monster.bossStop_; }
bool& MonsterKindRules::split(MonsterController& monster) { return monster.split_; }

}  // namespace deckguard
