// SPDX-License-Identifier: MIT
#include "monsters/AnchorDrop.h"

#include "monsters/AnchorAttack.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace deckguard {

// Turns a monster's touch into an anchor attack, and each blow into lost health, sinking steps and
// finally destruction. OnTriggerEnter2D passes the anchor to the monster's AnchorAttack, which
// calls DamageAnchor once per blow.
void AnchorDrop::Awake() {
  health = kFullHealth;
  totalHealth = kFullHealth;
}

void AnchorDrop::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!other.CompareTag("Monster")) return;
  auto* monster = other.gameObject().GetComponentInParent<MonsterController>();
  if (monster != nullptr) AnchorAttack::of(*monster).StopAndAttack(*this);
}

void AnchorDrop::DamageAnchor(float power) {
  health -= power;
  bool* stage = nullptr;
  // With 50 health the stages lie at about 37.6, 25 and 12.5. A blow of 30 leaves 20 but passes
  // only the first; the next blow passes the second.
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
