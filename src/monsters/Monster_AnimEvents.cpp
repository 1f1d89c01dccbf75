// SPDX-License-Identifier: MIT
#include "monsters/Monster_AnimEvents.h"

#include <functional>

#include "foundation/SoundManager.h"
#include "monsters/Monster_Controller.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/GameObject.h"

namespace deckguard {

namespace {
using Ability = std::function<void()> Monster_Controller::Abilities::*;

// Connects the named events of a monster's animation clips to the monster's actions. At Awake each
// name is bound to a handler on the animated object's receiver; when a clip fires it, the handler
// finds the monster on the parent object and calls a method, plays a sound or runs an ability
// function. The table pairs event names with ability slots, so a further ability event needs only
// a row.
struct AbilityEvent {
  const char* name;
  Ability ability;
};

constexpr AbilityEvent kAbilityEvents[] = {
    {"MushroomAwake", &Monster_Controller::Abilities::MushroomAfterWaking},
    {"MushTreeWalk", &Monster_Controller::Abilities::MoveMushTree},
    {"MushTreeAttack", &Monster_Controller::Abilities::MushTreeBossAttack},
    {"MushTreeIdle", &Monster_Controller::Abilities::MushTreeIdleSoundEffect},
    {"MushTreeSpit", &Monster_Controller::Abilities::MushTreeSpitAttack},
    {"SpiderWeberTakeOff", &Monster_Controller::Abilities::SpiderWeberAttack},
};
}  // namespace

// The animated picture is a direct child of the monster, so only the immediate parent is searched;
// no parent or no controller gives null.
Monster_Controller* Monster_AnimEvents::monster() const {
  platform::GameObject* parent = gameObject().parent();
  return parent != nullptr ? parent->GetComponent<Monster_Controller>() : nullptr;
}

void Monster_AnimEvents::Awake() {
  if (monster() == nullptr) return;  // not on a monster: the object's own parts bind its events
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  // The monster is looked up at each event: the receiver must not outlive a handle to it.
  events.bind("DeathEvent", [this] {
    if (Monster_Controller* m = monster()) m->DestroyMonster();
  });
  events.bind("DisableMovingRipple", [this] {
    if (Monster_Controller* m = monster(); m != nullptr && m->movingRipples != nullptr)
      m->movingRipples->SetActive(false);
  });
  events.bind("To_Fro_AttackDone", [this] {
    if (Monster_Controller* m = monster()) m->BackFromAttack();
  });
  events.bind("SpiderDoctorAttack", [this] {
    if (Monster_Controller* m = monster()) m->GetMonsterPatient();
  });
  // Sound events need no monster when they fire, only the sound manager, and stay silent without
  // one.
  events.bind("SpiderDoctorSound", [] {
    if (SoundManager::Instance != nullptr) SoundManager::Instance->PlayPillsEffect();
  });
  events.bind("SpiderTakeOffSound", [] {
    if (SoundManager::Instance != nullptr) SoundManager::Instance->PlayTakeOffEffect();
  });
  for (const AbilityEvent& e : kAbilityEvents) {
    // The capture holds a pointer to the member, not the function stored there. An ability filled
    // in after this Awake is therefore still found.
    events.bind(e.name, [this, ability = e.ability] {
      Monster_Controller* m = monster();
      if (m == nullptr) return;
      const std::function<void()>& relay = m->abilities.*ability;
      // An ability that this monster does not have is an empty function, and calling one would
      // throw.
      if (relay) relay();
    });
  }
}

}  // namespace deckguard
