// SPDX-License-Identifier: MIT
#include "monsters/MonsterAnimEvents.h"

#include <functional>

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/GameObject.h"

namespace deckguard {

namespace {
using Ability = std::function<void()> MonsterController::Abilities::*;

struct AbilityEvent {
  const char* name;
  Ability ability;
};

constexpr AbilityEvent kAbilityEvents[] = {
    {"MushroomAwake", &MonsterController::Abilities::MushroomAfterWaking},
    {"MushTreeWalk", &MonsterController::Abilities::MoveMushTree},
    {"MushTreeAttack", &MonsterController::Abilities::MushTreeBossAttack},
    {"MushTreeIdle", &MonsterController::Abilities::MushTreeIdleSoundEffect},
    {"MushTreeSpit", &MonsterController::Abilities::MushTreeSpitAttack},
    {"SpiderWeberTakeOff", &MonsterController::Abilities::SpiderWeberAttack},
};
}  // namespace

MonsterController* MonsterAnimEvents::monster() const {
  platform::GameObject* parent = gameObject().parent();
  return parent != nullptr ? parent->GetComponent<MonsterController>() : nullptr;
}

void MonsterAnimEvents::Awake() {
  if (monster() == nullptr) return;  // not on a monster: the object's own parts bind its events
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  // The monster is looked up at each event: the receiver must not outlive a handle to it.
  events.bind("DeathEvent", [this] {
    if (MonsterController* m = monster()) m->DestroyMonster();
  });
  events.bind("DisableMovingRipple", [this] {
    if (MonsterController* m = monster(); m != nullptr && m->movingRipples != nullptr)
      m->movingRipples->SetActive(false);
  });
  events.bind("To_Fro_AttackDone", [this] {
    if (MonsterController* m = monster()) m->BackFromAttack();
  });
  events.bind("SpiderDoctorAttack", [this] {
    if (MonsterController* m = monster()) m->GetMonsterPatient();
  });
  events.bind("SpiderDoctorSound", [] {
    if (Services::sound() != nullptr) Services::sound()->PlayPillsEffect();
  });
  events.bind("SpiderTakeOffSound", [] {
    if (Services::sound() != nullptr) Services::sound()->PlayTakeOffEffect();
  });
  for (const AbilityEvent& e : kAbilityEvents) {
    events.bind(e.name, [this, ability = e.ability] {
      MonsterController* m = monster();
      if (m == nullptr) return;
      const std::function<void()>& relay = m->abilities.*ability;
      if (relay) relay();
    });
  }
}

}  // namespace deckguard
