// SPDX-License-Identifier: MIT
#include "monsters/MonsterAnimEvents.h"

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "monsters/SleepyMushroomWaking.h"
#include "monsters/SpiderDoctorRules.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/WebSpiderLanding.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/GameObject.h"

namespace deckguard {

namespace {

// Binds `name` to `call` on the component of kind `Kind` that `holder()` carries when the event
// comes; nothing happens when the object or the component is missing.
template <class Kind, class Holder>
void relay(platform::AnimationEventReceiver& events, const char* name, void (Kind::*call)(), Holder holder) {
  events.bind(name, [holder, call] {
    platform::GameObject* object = holder();
    Kind* kind = object != nullptr ? object->GetComponent<Kind>() : nullptr;
    if (kind != nullptr) (kind->*call)();
  });
}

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
    MonsterController* m = monster();
    if (auto* doctor = m != nullptr ? m->rulesAs<SpiderDoctorRules>() : nullptr) doctor->GetMonsterPatient(*m);
  });
  events.bind("SpiderDoctorSound", [] {
    if (Services::sound() != nullptr) Services::sound()->play(SoundManager::Cue::Pills);
  });
  events.bind("SpiderTakeOffSound", [] {
    if (Services::sound() != nullptr) Services::sound()->play(SoundManager::Cue::TakeOff);
  });
  // The special kinds' own events go to their components: the sleepy mushroom's and the boss
  // tree's sit beside the monster, the web spider's landing on this object.
  const auto monsterObject = [this]() -> platform::GameObject* {
    MonsterController* m = monster();
    return m != nullptr ? &m->gameObject() : nullptr;
  };
  const auto pictureObject = [this]() -> platform::GameObject* {
    return monster() != nullptr ? &gameObject() : nullptr;
  };
  relay(events, "MushroomAwake", &SleepyMushroomWaking::MushroomAfterWaking, monsterObject);
  relay(events, "MushTreeWalk", &TreeBossPhases::MoveMushTree, monsterObject);
  relay(events, "MushTreeAttack", &TreeBossPhases::MushTreeBossAttack, monsterObject);
  relay(events, "MushTreeIdle", &TreeBossPhases::MushTreeIdleSoundEffect, monsterObject);
  relay(events, "MushTreeSpit", &TreeBossPhases::MushTreeSpitAttack, monsterObject);
  relay(events, "SpiderWeberTakeOff", &WebSpiderLanding::SpiderWeberAttack, pictureObject);
}

}  // namespace deckguard
