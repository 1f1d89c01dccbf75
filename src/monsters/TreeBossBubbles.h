// SPDX-License-Identifier: MIT
// The boss tree's ranged attacks: the spit of its second phase and the bubble bursts of its
// third. It sits on the tree's root object.
//
// Spit (`Release_SpitBullet`, at the spit frame of the tree's animation): the spit sound at
// volume 1, a projectile from `spitMouth` at spit point 8 carrying half the tree's attack
// power (whole numbers).
//
// Bubbles (`InitiateBubbleAttack`, when the tree enters its third phase): wait 8 s, then a
// burst: every 0.15 s a bubble appears at `initPosition`, with the bubble sound, and rides
// `path` carrying `_attackPwr`; after each bubble a draw of 2 or 3 says whether another
// follows, so a burst has 2 or 3 bubbles. Then 8 s again and the next burst, for as long as
// the ship and the tree live (checked before every burst). One bubble attack runs at a time.
//
// `path` holds world points: its object hangs from the tree so that it goes with it, and is
// put back on the world's origin before each flight so the tree's walk does not carry it.
//
// Hooks: Awake finds the battle context; the tree's TreeBossPhases calls it. The bursts are a timed
// sequence on game time, owned by the tree.
//
// Ownership: the mouth, the start point and the path are parts of the tree's own tree;
// templates by name; clips belong to the AudioLibrary; the last bubble and spit are weak
// handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class AudioClip;
class WaypointPath;
}  // namespace platform

namespace deckguard {

class BattleContext;

class TreeBossBubbles : public platform::Component {
 public:
  std::string bubble;                           // template of a bubble
  platform::Transform* initPosition = nullptr;  // where bubbles appear
  platform::WaypointPath* path = nullptr;       // the bubbles' path, world points
  platform::Animator* bubbleAnim = nullptr;
  platform::Ref<platform::GameObject> theBubble;  // the last bubble
  const platform::AudioClip* bubbleSfx = nullptr;
  const platform::AudioClip* spitSfx_clip = nullptr;
  platform::Ref<platform::GameObject> lastSpit;  // the last spit
  std::string spitTemplate;                      // template of the spit
  platform::Transform* spitMouth = nullptr;
  float spitSpeed = 0.f;  // world units per second
  platform::Ref<platform::GameObject> randomSpitPoint;

  static constexpr std::size_t kSpitTarget = 8;
  static constexpr std::int32_t kSpitPowerDivisor = 2;
  static constexpr float kSpitVolume = 1.f;
  static constexpr float kBubbleVolume = 1.f;
  static constexpr float kBurstPause = 8.f;       // seconds before each burst
  static constexpr float kBubbleSpacing = 0.15f;  // seconds before each bubble
  static constexpr int kFewestBubbles = 2;
  static constexpr int kMostBubbles = 3;

  // Begins the bubble bursts, each bubble hurting by `_attackPwr`.
  void InitiateBubbleAttack(std::int32_t _attackPwr);
  void Release_SpitBullet();

  void Awake() override;

  // The bubble attack runs.
  bool isBubbling() const;
  // Bubbles launched by the burst that runs or ran last.
  int bubblesInBurst() const { return bubblesInBurst_; }
  // The damage each bubble of the running attack carries.
  std::int32_t bubblePower() const { return bubblePower_; }

 private:
  platform::Routine bubbleAttack(std::int32_t power);
  void launchBubble(std::int32_t power);

  platform::RoutineId bursts_;
  int bubblesInBurst_ = 0;
  std::int32_t bubblePower_ = 0;
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
