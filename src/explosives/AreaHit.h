// SPDX-License-Identifier: MIT
// The area hits of the explosives: everything a circle on the field touches, and what each
// explosive does to the monsters among it. The monster of a collider tagged "Monster" is the
// MonsterController of the collider's topmost object; a monster with several such colliders
// in the circle is hit once for each, as the gun's area hits do.
//
// Every call takes the caller's scratch list, so that a blast allocates nothing once the list
// has grown to the field's size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Collider2D;
}

namespace deckguard {

class KillTally;
class MonsterController;

class AreaHit {
 public:
  using Scratch = std::vector<platform::Collider2D*>;

  // The monster a collider belongs to, or nullptr when it is not tagged "Monster".
  static MonsterController* monsterOf(const platform::Collider2D& collider);

  // The damage of a blast of `damage` and `radius` at distance `d` from its centre: all of it
  // within a third of the radius, half within two thirds, a third beyond (integer division).
  static std::int32_t falloff(std::int32_t damage, float d, float radius);

  // A blast with fall-off: a new shot number of `kills` (the battle's kill tally, or none),
  // every monster in the circle damaged by its distance (x, y and z, from the collider's object
  // to `center`), then the multi-kill check. Returns the number of hits.
  static int blast(platform::Vec3 center, float radius, std::int32_t damage, Scratch& scratch, KillTally* kills);

  // Every monster in the circle catches fire: gasoline fire or the molotov's. Returns the
  // number of monsters set alight.
  static int ignite(platform::Vec2 center, float radius, bool isGasoline, Scratch& scratch);
};

}  // namespace deckguard
