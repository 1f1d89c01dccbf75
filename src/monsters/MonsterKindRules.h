// SPDX-License-Identifier: MIT
// The rules of one monster kind that the shared rules of MonsterController leave to it: how it
// walks (when it does not simply walk to its end point), what it does on arriving there, how
// it reacts to a hit, the blow of its attack loop, what it does when thawed, its death, and
// its part in the battle tutorials. The default of each hook is the plain kind's rule, so a
// kind with no rules of its own (a crocodile) uses this class as it is.
//
// Ownership and timing: every monster owns one rules object, made for its kind by `make` when
// the monster first needs it (in Awake) and destroyed with it; a rules object keeps the
// kind's own state (the snail's shell, the boss tree's phase) and is called by its monster
// only, on the frame thread, from the moments each hook names. No hook allocates: `move` and
// `walkSoundGivesWay` run every frame.
//
// A new kind: add its value to MonsterTypes and its entries to content/monsters.json; when it
// has rules of its own, derive a class from this one in src/monsters/, override the hooks its
// rules change and return it from `make` (docs/monsters.md).
#pragma once

#include <memory>

#include "foundation/MonsterTypes.h"

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

namespace deckguard {

class MonsterController;
struct MonsterBlow;

class MonsterKindRules {
 public:
  virtual ~MonsterKindRules() = default;

  // The rules of `type`: its own class, or this one for a kind without rules of its own.
  static std::unique_ptr<MonsterKindRules> make(MonsterTypes type);

  // Each frame while the monster may move and is not frozen (a pacing monster paces instead):
  // true when the kind moved its own way, so the shared walk to the end point is skipped.
  virtual bool move(MonsterController& monster);
  // The shared walk reached the end point (`attacking` is set): begins the attack loop.
  virtual void arrive(MonsterController& monster);
  // After every hit, on the health that is left (the bar is already shortened).
  virtual void afterHit(MonsterController& monster);

  // When an attack loop begins: true when the kind attacks its own way instead (the
  // hedgehog's blast), and no loop runs.
  virtual bool attackInstead(MonsterController& monster, float damageBase);
  // The blow of a loop that begins now; the kind's rule is decided once per loop.
  virtual const MonsterBlow& blow(const MonsterController& monster) const;
  // Before each blow, beside the shared checks (ship afloat, attacking, not frozen).
  virtual bool mayBlow(const MonsterController& monster) const;
  // One blow lands: the ship takes `damage` (and the spikes hit back).
  virtual void land(MonsterController& monster, float damage);
  // The loop's checks failed and it ended.
  virtual void attackLoopEnded(MonsterController& monster);
  // Unfreezing found no attack pending.
  virtual void thawedWithoutAttack(MonsterController& monster);

  // The monster's own source plays `playing` while the monster walks: true when the walk
  // sound takes its place at once.
  virtual bool walkSoundGivesWay(const MonsterController& monster, const platform::AudioClip* playing) const;
  // The sound of a bullet hitting the monster.
  virtual const platform::AudioClip* hitSound(const MonsterController& monster) const;

  // The death sequence begins.
  virtual void died(MonsterController& monster);

  // The tutorial crocodile is not stopped by the battle tutorials' freezes.
  virtual bool ignoresTutorialFreezes() const;
  // The kind that the dynamite tutorial waits for (the snail), which holds the gun meanwhile.
  virtual bool leadsDynamiteTutorial() const;

 protected:
  // The monster's state that its kind's rules change (the monster keeps it private).
  static float& speed(MonsterController& monster);
  static bool& attacking(MonsterController& monster);
  static bool& walking(MonsterController& monster);
  static bool& moveAllowed(MonsterController& monster);
  static platform::GameObject*& bossStop(MonsterController& monster);
  static bool& split(MonsterController& monster);
};

}  // namespace deckguard
