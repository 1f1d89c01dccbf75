// SPDX-License-Identifier: MIT
#include "battle/TarBarrelController.h"

#include "battle/DefenceHooks.h"
#include "monsters/Monster_Controller.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace deckguard {

namespace {

// Reports monsters that enter or leave the trigger to the DefenceHooks callbacks and does nothing
// to the monsters itself. Both handlers first pass the collider through one filter, which gives
// null for a wrong tag or a missing controller and so ends the handling early. The controller is
// searched for upwards because the tagged collider may sit on a child object.
Monster_Controller* monsterOf(platform::Collider2D& collider) {
  if (!collider.CompareTag("Monster")) return nullptr;
  return collider.gameObject().GetComponentInParent<Monster_Controller>();
}

}  // namespace

void TarBarrelController::OnTriggerEnter2D(platform::Collider2D& other) {
  Monster_Controller* monster = monsterOf(other);
  if (monster == nullptr) return;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("tar_in", {{"kind", Monster_Controller::monsterTypeName(monster->monsterType)}});
  }
  // The hook may be unset; the trace event above is sent either way.
  if (DefenceHooks::TarBarrelTriggerIn) DefenceHooks::TarBarrelTriggerIn(*monster);
}

void TarBarrelController::OnTriggerExit2D(platform::Collider2D& other) {
  Monster_Controller* monster = monsterOf(other);
  if (monster == nullptr) return;
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("tar_out", {{"kind", Monster_Controller::monsterTypeName(monster->monsterType)}});
  }
  if (DefenceHooks::TarBarrelTriggerOut) DefenceHooks::TarBarrelTriggerOut(*monster);
}

}  // namespace deckguard
