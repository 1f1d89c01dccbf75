// SPDX-License-Identifier: MIT
// What a monster asks of the wave spawner that made it (battle/WaveSpawner answers): the
// spider twin's split, which places a copy as the spawner places its monsters, the count of
// tutorial monsters made so far, and the kill count. Plugged into the battle context
// (BattleContext::spawner) by the spawner when it wakes.
#pragma once

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace deckguard {

class MonsterController;

class MonsterSpawner {
 public:
  // A wounded twin spider splits: a copy of `parent` walks back out of it toward `endPoint`.
  virtual void SpiderTwinning(platform::GameObject& parent, platform::Transform* endPoint,
                              MonsterController& parentController) = 0;
  // Tutorial monsters made so far in this battle.
  virtual int tutorialMonstersMade() const = 0;
  // A monster was killed (by a hit, not by fire).
  virtual void countKill() = 0;

 protected:
  ~MonsterSpawner() = default;
};

}  // namespace deckguard
