// SPDX-License-Identifier: MIT
#include "monsters/AncherController.h"

#include "monsters/Monster_AncherAttack.h"
#include "monsters/Monster_Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace deckguard {

// Stops monsters at an obstacle and wears its health down. A touching collider tagged "Monster" is
// traced to its controller, whose attack component is handed this obstacle; each DamageAncher call
// then lowers the health, may sink the object one step, and destroys it at zero.
void AncherController::Awake() {
  health = kFullHealth;
  totalHealth = kFullHealth;
}

void AncherController::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!other.CompareTag("Monster")) return;
  auto* monster = other.gameObject().GetComponentInParent<Monster_Controller>();
  if (monster != nullptr) Monster_AncherAttack::of(*monster).StopAndAttack(*this);
}

void AncherController::DamageAncher(float power) {
  health -= power;
  bool* stage = nullptr;
  // The flags make each stage count once, and the else-if chain passes at most one per call, so a
  // blow crossing two thresholds leaves the second for the next call.
  if (health <= totalHealth / kStageADivisor && !destroyStageA) {
    stage = &destroyStageA;
  } else if (health <= totalHealth * kStageBShare && !destroyStageB) {
    stage = &destroyStageB;
  } else if (health <= totalHealth * kStageCShare && !destroyStageC) {
    stage = &destroyStageC;
  }
  if (stage != nullptr) {
    *stage = true;
    transform().translate({0.f, -kSinkPerStage, 0.f});
  }
  if (health <= 0.f) platform::Destroy(gameObject());
}

}  // namespace deckguard
