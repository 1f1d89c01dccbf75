// SPDX-License-Identifier: MIT
#include "context/BattleContext.h"

#include "context/BoostStatus.h"
#include "context/ExplosiveSlots.h"
#include "context/MonsterIntroductions.h"
#include "foundation/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace deckguard {

// Gives nullptr in two cases: no object has the name, or the one found carries no BattleContext.
BattleContext* BattleContext::find(platform::Scene& scene) {
  platform::GameObject* object = scene.find(kObjectName);
  return object != nullptr ? object->GetComponent<BattleContext>() : nullptr;
}

BattleContext& BattleContext::of(platform::Scene& scene) {
  if (BattleContext* context = find(scene)) return *context;
  // The new object takes the name that find() searches for, so later calls reach this same context
  // and its flags instead of making another.
  return scene.createObject(std::string(kObjectName)).AddComponent<BattleContext>();
}

BattleContext& BattleContext::of(const platform::Component& part) { return of(part.gameObject().scene()); }

CurrentLevel& BattleContext::level() const { return Services::get().level; }

bool BattleContext::newMonsterPanelActive() const {
  // The null test must stay first: && stops there, so an absent part reads as no panel.
  return introductions != nullptr && introductions->isNewMonsterPanelActive();
}

// An absent part counts as 0 dynamites, the same answer as empty slots.
int BattleContext::dynamites() const { return explosives != nullptr ? explosives->dynamiteCount() : 0; }

bool BattleContext::boostRunning() const { return boost != nullptr && boost->isBoostRunning(); }

}  // namespace deckguard
