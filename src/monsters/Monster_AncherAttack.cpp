// SPDX-License-Identifier: MIT
#include "monsters/Monster_AncherAttack.h"

#include <algorithm>

#include "monsters/AncherController.h"
#include "monsters/AttackCalls.h"
#include "monsters/Monster_Controller.h"
#include "platform/animation/Animator.h"

namespace deckguard {

namespace {

// Runs a monster's fight with the anchors that stop it. `StopAndAttack` halts the walk and queues
// an anchor, `anchorSequence` strikes one until it falls and then takes the front of the queue,
// and `ResumeWalk` releases the monster when the queue is empty. The progress lives in the
// monster's own fields, so clearing `acherAttacking` or freezing the monster ends the loop at its
// next check.
AncherController* anchorOf(const platform::Ref<platform::GameObject>& anchor) {
  return anchor ? anchor->GetComponent<AncherController>() : nullptr;
}

bool standing(const AncherController* anchor) { return anchor != nullptr && anchor->health > 0.f; }

}  // namespace

Monster_AncherAttack& Monster_AncherAttack::of(Monster_Controller& monster) {
  if (auto* existing = monster.gameObject().GetComponent<Monster_AncherAttack>()) return *existing;
  return monster.gameObject().AddComponent<Monster_AncherAttack>();
}

void Monster_AncherAttack::Awake() {
  monster_ = gameObject().GetComponent<Monster_Controller>();
  // The monster can start the loop again through this slot without knowing this component.
  if (monster_ != nullptr) monster_->abilities.AttackAncher = [this](platform::GameObject& a) { AttackAncher(a); };
}

void Monster_AncherAttack::StopAndAttack(AncherController& _ancher) {
  if (monster_ == nullptr) return;
  monster_->isMoveAllow = false;
  monster_->acherAttacking = true;
  monster_->ancherList.emplace_back(_ancher.gameObject());
  // While a blow loop is on, a further anchor only joins the list; the loop reaches it once the
  // current one falls.
  if (!monster_->isAttackOn) AttackAncher(_ancher.gameObject());
}

void Monster_AncherAttack::AttackAncher(platform::GameObject& _ancher) {
  if (monster_ == nullptr || !gameObject().activeInHierarchy()) return;
  // Stopping the earlier routine keeps a single loop running, so blows are not doubled.
  StopRoutine(running_);
  running_ = StartRoutine(anchorSequence(_ancher));
}

platform::Routine Monster_AncherAttack::anchorSequence(platform::Ref<platform::GameObject> anchor) {
  Monster_Controller& m = *monster_;
  for (;;) {
    AncherController* a = anchorOf(anchor);
    while (standing(a) && m.acherAttacking && !m.freezeMonster && !m.isDied) {
      m.isAttackOn = true;
      if (m.monsterAnim != nullptr) m.monsterAnim->SetTrigger("Attack");
      attacks::playEffect(m.attackSfx_clip, m.attackSfx_volume);
      a->DamageAncher(static_cast<float>(m.attackPower) / kPowerDivisor);
      // Leaves before the wait, so the next listed anchor is struck at once, not a blow's interval
      // later.
      if (!standing(a)) break;
      co_await platform::WaitForSeconds{kBlowSeconds};
      // The anchor may have been destroyed during the wait, so its component is looked up afresh
      // through the handle.
      a = anchorOf(anchor);
    }
    // Stopped with the anchor still standing (frozen, dead, told to stop): it stays listed
    // for the next unfreeze.
    if (standing(a)) break;
    m.isAttackOn = false;
    std::erase(m.ancherList, anchor);
    if (m.ancherList.empty()) {
      ResumeWalk();
      break;
    }
    anchor = m.ancherList.front();
  }
}

void Monster_AncherAttack::ResumeWalk() {
  if (monster_ == nullptr) return;
  monster_->acherAttacking = false;
  monster_->isAttackOn = false;
  monster_->isMoveAllow = true;
  if (monster_->monsterAnim != nullptr) {
    // An attack trigger still pending could otherwise play after the walk has begun.
    monster_->monsterAnim->ResetTrigger("Attack");
    monster_->monsterAnim->SetTrigger("Walk");
  }
}

}  // namespace deckguard
