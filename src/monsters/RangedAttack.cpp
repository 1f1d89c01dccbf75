// SPDX-License-Identifier: MIT
#include "monsters/RangedAttack.h"

#include "context/BattleContext.h"
#include "monsters/AttackCalls.h"
#include "monsters/MonsterController.h"
#include "monsters/SpitProjectile.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace deckguard {

namespace {
// A projectile's looks are the children of its first child; a throw picks one of the first
// three.
constexpr int kLookCount = 3;
constexpr int kFirstSpitLook = 0;
// Starting at 1 keeps look 0 out of a web's draw.
constexpr int kFirstWebLook = 1;
}  // namespace

// Both throws dereference the battle context stored here, so this has to run before the first
// animation event arrives.
void RangedAttack::Awake() {
  battle_ = BattleContext::of(*this);
  auto& events = platform::AnimationEventReceiver::of(gameObject());
  events.bind("Release_SpitBullet", [this] { Release_SpitBullet(); });
  events.bind("Release_SpiderWeb", [this] { Release_SpiderWeb(); });
}

void RangedAttack::Release_SpitBullet() { release(spitMouth, kSpitTarget, kFirstSpitLook); }

void RangedAttack::Release_SpiderWeb() { release(webHand, kWebTarget, kFirstWebLook); }

void RangedAttack::release(platform::Transform* from, std::size_t target, int firstLook) {
  attacks::playEffect(spitSfx_clip, spitSfx_volume);
  // Stored before it is tested: a throw that finds no point clears the previous target and ends on
  // the next line, with its sound already played.
  randomSpitPoint = attacks::spitPoint(*battle_, target);
  if (!randomSpitPoint || spitTemplate.empty()) return;
  const platform::Vec3 at = from != nullptr ? from->position() : transform().position();
  // Projectile templates are authored unturned: the identity is the template's rotation.
  platform::GameObject& spit = platform::Instantiate(spitTemplate, at);
  lastSpit = spit;
  const auto* monster = gameObject().GetComponentInParent<MonsterController>();
  // With no MonsterController on this object or above it, the projectile still flies but carries 0
  // damage.
  const std::int32_t power = monster != nullptr ? monster->attackPower : 0;
  auto* projectile = spit.GetComponent<SpitProjectile>();
  if (projectile != nullptr) projectile->InitializingValues(spitSpeed, *randomSpitPoint, power);
  // A thrower without a web hand leaves the projectile's looks as its template has them.
  if (webHand == nullptr || projectile == nullptr) return;
  const int look = platform::Random::Range(firstLook, kLookCount);
  // A projectile may have fewer looks than the draw allows: with two looks, a draw of 2 activates
  // none.
  if (look < static_cast<int>(projectile->looks.size()))
    projectile->looks[static_cast<std::size_t>(look)]->SetActive(true);
}

}  // namespace deckguard
