// SPDX-License-Identifier: MIT
#include "monsters/AnchorAttack.h"

#include <algorithm>

#include "monsters/AnchorDrop.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "platform/animation/Animator.h"

namespace deckguard {

namespace {

// Runs a monster's fight with anchors as one coroutine working through the controller's anchors_
// list. StopAndAttack lists an anchor and starts the coroutine unless one is already beating;
// ResumeWalk returns the monster to walking once the list is empty. The controller shares the
// flags: its freeze clears attackingAnchor_ and its thaw calls AttackAnchor again.
AnchorDrop* anchorOf(const platform::Ref<platform::GameObject>& anchor) {
  return anchor ? anchor->GetComponent<AnchorDrop>() : nullptr;
}

bool standing(const AnchorDrop* anchor) { return anchor != nullptr && anchor->health > 0.f; }

}  // namespace

AnchorAttack& AnchorAttack::of(MonsterController& monster) {
  if (auto* existing = monster.gameObject().GetComponent<AnchorAttack>()) return *existing;
  return monster.gameObject().AddComponent<AnchorAttack>();
}

void AnchorAttack::Awake() { monster_ = gameObject().GetComponent<MonsterController>(); }

void AnchorAttack::StopAndAttack(AnchorDrop& anchor) {
  if (monster_ == nullptr) return;
  monster_->moveAllowed_ = false;
  monster_->attackingAnchor_ = true;
  monster_->anchors_.emplace_back(anchor.gameObject());
  if (!monster_->anchorStepRunning_) AttackAnchor(anchor.gameObject());
}

void AnchorAttack::AttackAnchor(platform::GameObject& anchor) {
  if (monster_ == nullptr || !gameObject().activeInHierarchy()) return;
  // A sequence frozen in mid-wait may still be pending when the thaw starts a new one; without
  // this stop both would strike.
  StopRoutine(running_);
  running_ = StartRoutine(anchorSequence(anchor));
}

platform::Routine AnchorAttack::anchorSequence(platform::Ref<platform::GameObject> anchor) {
  MonsterController& m = *monster_;
  for (;;) {
    AnchorDrop* a = anchorOf(anchor);
    while (standing(a) && m.attackingAnchor_ && !m.frozen_ && !m.dead_) {
      m.anchorStepRunning_ = true;
      if (m.animator_ != nullptr) m.animator_->SetTrigger("Attack");
      attacks::playEffect(m.attackSfx_clip, m.attackSfx_volume);
      // An attackPower of 30 takes 10 per blow, so an anchor with 50 health breaks on the fifth,
      // four seconds after the first.
      a->DamageAnchor(static_cast<float>(m.attackPower) / kPowerDivisor);
      if (!standing(a)) break;
      co_await platform::WaitForSeconds{kBlowSeconds};
      // The anchor may vanish during the wait, so the pointer is fetched again from the weak
      // handle.
      a = anchorOf(anchor);
    }
    // Stopped with the anchor still standing (frozen, dead, told to stop): it stays listed
    // for the next unfreeze.
    if (standing(a)) break;
    m.anchorStepRunning_ = false;
    // Removes every equal entry, so an anchor listed by two touches goes in one pass.
    std::erase(m.anchors_, anchor);
    if (m.anchors_.empty()) {
      ResumeWalk();
      break;
    }
    anchor = m.anchors_.front();
  }
}

void AnchorAttack::ResumeWalk() {
  if (monster_ == nullptr) return;
  monster_->attackingAnchor_ = false;
  monster_->anchorStepRunning_ = false;
  monster_->moveAllowed_ = true;
  if (monster_->animator_ != nullptr) {
    // Clears an unused "Attack" trigger, which UnFreezeMe would otherwise take for a ship attack
    // to restart.
    monster_->animator_->ResetTrigger("Attack");
    monster_->animator_->SetTrigger("Walk");
  }
}

}  // namespace deckguard
