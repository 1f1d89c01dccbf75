// SPDX-License-Identifier: MIT
#include "monsters/TreeBossBubbles.h"

#include "context/BattleContext.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "monsters/SpitProjectile.h"
#include "monsters/TreeBossBubble.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"

namespace deckguard {

namespace {

// Throws the tree's spits and bubbles. Release_SpitBullet makes at most one projectile per call,
// while InitiateBubbleAttack starts a routine that loops through bursts and has launchBubble make
// each bubble. The routine's id in bursts_ is what isBubbling tests, so it also guards against a
// second loop. A spit reads the tree's attack power at each throw, but the bubbles keep the power
// given when their attack began. Awake must come first, as it fills the battle_ that both attacks
// use.
bool treeAlive(const MonsterController* tree) { return tree != nullptr && !tree->isDead() && tree->health() > 0.f; }

}  // namespace

void TreeBossBubbles::Awake() { battle_ = BattleContext::of(*this); }

void TreeBossBubbles::Release_SpitBullet() {
  attacks::playEffect(spitSfx_clip, kSpitVolume);
  randomSpitPoint = attacks::spitPoint(*battle_, kSpitTarget);
  // By now the sound has played and the target is stored, so both happen even when no spit can be
  // made.
  if (!randomSpitPoint || spitTemplate.empty()) return;
  const platform::Vec3 at = spitMouth != nullptr ? spitMouth->position() : transform().position();
  platform::GameObject& spit = platform::Instantiate(spitTemplate, at);
  lastSpit = spit;
  const auto* tree = gameObject().GetComponent<MonsterController>();
  // Whole-number division drops the remainder: an attack power of 25 gives a spit of 12. Without a
  // MonsterController the spit carries 0.
  const std::int32_t power = tree != nullptr ? tree->attackPower / kSpitPowerDivisor : 0;
  if (auto* projectile = spit.GetComponent<SpitProjectile>()) {
    projectile->InitializingValues(spitSpeed, *randomSpitPoint, power);
  }
}

bool TreeBossBubbles::isBubbling() const { return platform::Engine::current().routines().isRunning(bursts_); }

void TreeBossBubbles::InitiateBubbleAttack(std::int32_t _attackPwr) {
  // The third phase begins once; a second call must not double the bursts.
  if (isBubbling() || !gameObject().activeInHierarchy()) return;
  bubblePower_ = _attackPwr;
  bursts_ = StartRoutine(bubbleAttack(_attackPwr));
}

platform::Routine TreeBossBubbles::bubbleAttack(std::int32_t power) {
  const auto* tree = gameObject().GetComponent<MonsterController>();
  for (;;) {
    co_await platform::WaitForSeconds{kBurstPause};
    // Tested after the pause and not between bubbles, so a death in mid-burst does not cut that
    // burst short here; the loop ends at the next test.
    if (!attacks::shipAlive(*battle_) || !treeAlive(tree)) break;
    bubblesInBurst_ = 0;
    int wanted = 0;
    do {
      co_await platform::WaitForSeconds{kBubbleSpacing};
      launchBubble(power);
      ++bubblesInBurst_;
      // The upper bound is excluded, hence the + 1. After bubble one the count 1 is below either
      // draw, so a second follows; after bubble two a draw of 2 ends the burst and a 3 allows one
      // more; after bubble three neither draw is larger.
      wanted = platform::Random::Range(kFewestBubbles, kMostBubbles + 1);
    } while (bubblesInBurst_ < wanted);
  }
}

void TreeBossBubbles::launchBubble(std::int32_t power) {
  const platform::Vec3 at = initPosition != nullptr ? initPosition->position() : transform().position();
  platform::GameObject& b = platform::Instantiate(bubble, at);
  theBubble = b;
  attacks::playEffect(bubbleSfx, kBubbleVolume);
  if (auto* follower = b.GetComponent<platform::PathFollower>(); follower != nullptr && path != nullptr) {
    path->transform().setPosition({});
    path->transform().setRotation({});
    follower->setPath(path);
    follower->startFollowing();
  }
  if (auto* splash = b.GetComponent<TreeBossBubble>()) splash->attackPower = power;
}

}  // namespace deckguard
