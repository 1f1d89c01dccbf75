// SPDX-License-Identifier: MIT
#include "defences/TarBarrel.h"

#include "monsters/MonsterController.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace deckguard {

namespace {

// Turns trigger contacts into tar calls on the monster above the touching collider, one call on
// entry and one on exit, and keeps no state of its own.
MonsterController* monsterOf(platform::Collider2D& collider) {
  if (!collider.CompareTag("Monster")) return nullptr;
  return collider.gameObject().GetComponentInParent<MonsterController>();
}

}  // namespace

void TarBarrel::OnTriggerEnter2D(platform::Collider2D& other) {
  MonsterController* monster = monsterOf(other);
  if (monster == nullptr) return;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("tar_in", {{"kind", MonsterController::monsterTypeName(monster->monsterType)}});
  }
  // The call comes once per tagged collider, not once per monster: a monster with two of them in
  // the zone gets two ins and later two outs.
  monster->TarBarrelTriggerIn();
}

void TarBarrel::OnTriggerExit2D(platform::Collider2D& other) {
  MonsterController* monster = monsterOf(other);
  if (monster == nullptr) return;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("tar_out", {{"kind", MonsterController::monsterTypeName(monster->monsterType)}});
  }
  monster->TarBarrelTriggerOut();
}

}  // namespace deckguard
