// SPDX-License-Identifier: MIT
// A monster's attack on the anchors that hold it. An anchor the monster touches stops it
// (`StopAndAttack`) and joins the monster's `ancherList`; the monster beats the first anchor
// every second with a third of its attack power until it breaks, then the next one, and when
// none is left it walks on (`ResumeWalk`: "Walk"). Freezing stops the beating with the anchor
// still listed; unfreezing begins it again on the first anchor that still stands (the monster
// calls `AttackAnchor`). An anchor attack does not stop an attack
// on the ship that already runs.
//
// The sequence also ends, leaving the anchor listed, when the monster dies or stops
// attacking anchors; only a broken (or vanished) anchor leaves the list. A new sequence
// replaces the monster's running one, so a monster never beats twice per second.
//
// Hooks: Awake finds the monster. The sequence is a timed sequence on
// game time, owned by the monster's object.
//
// Ownership: the anchors are weak handles in the monster's `ancherList`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class AnchorDrop;
class MonsterController;

class AnchorAttack : public platform::Component {
 public:
  static constexpr float kBlowSeconds = 1.f;
  static constexpr float kPowerDivisor = 3.f;

  // The anchor attack of `monster`, added to its object when it has none.
  static AnchorAttack& of(MonsterController& monster);

  // An anchor touched the monster: it stops and, unless it is already beating one, beats
  // this one.
  void StopAndAttack(AnchorDrop& anchor);
  // Begins the anchor attack on `anchor` (an object with an AnchorDrop).
  void AttackAnchor(platform::GameObject& anchor);
  // No anchor is left: the monster walks on.
  void ResumeWalk();

  void Awake() override;

 private:
  platform::Routine anchorSequence(platform::Ref<platform::GameObject> anchor);

  MonsterController* monster_ = nullptr;
  platform::RoutineId running_;
};

}  // namespace deckguard
