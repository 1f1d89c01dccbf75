// SPDX-License-Identifier: MIT
#include "defences/WebShooter.h"

#include <algorithm>
#include <array>

#include "context/BattleContext.h"
#include "defences/ShipDefences.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/SpitProjectile.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

// Levels 1 to 4; any other level shoots like level 1.
constexpr std::array<WebShooter::Reach, WebShooter::kReachLevels> kReach{
    {{8.f, 3.5f}, {10.f, 3.f}, {12.f, 2.f}, {14.f, 1.5f}}};

}  // namespace

// Level n reads row n - 1: level 3 gives a range of 12 and a reload of 2 seconds, while 0 or 7
// falls back to 8 and 3.5.
WebShooter::Reach WebShooter::reachForLevel(int level) {
  if (level < 1 || level > static_cast<int>(kReach.size())) return kReach.front();
  return kReach[static_cast<std::size_t>(level - 1)];
}

void WebShooter::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->webShooter, this);
  BattleContext::plug(battle_->flyingTargets, this);
  // Damage and reach are read from the store once, here; Update and the shots work from these
  // copies.
  attackPower = keys::atLeast(keys::defenceDamage(ShipDefences::kWebShooterId), kDamageDefault, 0);
  const Reach reach = reachForLevel(ProgressStore::GetInt(keys::defenceUplevel(ShipDefences::kWebShooterId)));
  attackRange = reach.attackRange;
  waitTime = reach.waitTime;
}

void WebShooter::OnDestroy() {
  if (!battle_) return;
  BattleContext::unplug(battle_->webShooter, this);
  BattleContext::unplug(battle_->flyingTargets, this);
}

void WebShooter::addFlyingMonster(platform::GameObject& monster) { flyingMonsters.emplace_back(monster); }

void WebShooter::removeFlyingMonster(const platform::GameObject& monster) {
  // Matching is by address. A handle whose monster is already destroyed reads null and matches
  // nothing, so it stays in the list and Update has to skip it.
  std::erase_if(flyingMonsters, [&monster](const auto& ref) { return ref.get() == &monster; });
}

void WebShooter::Update() {
  // This holds back the search and the launch, but does not cancel a reload that shotSequence is
  // already waiting on.
  if (battle_->newMonsterPanelActive() || flyingMonsters.empty()) return;
  // The flag closes when a victim is found and opens again after the reload, which keeps the
  // shooter to one shot at a time.
  if (attackInitiated) {
    const platform::Vec2 here = transform().position().xy();
    for (const auto& ref : flyingMonsters) {
      platform::GameObject* m = ref.get();
      if (m == nullptr) continue;
      // The first monster in list order wins, not the nearest: with a range of 8 and monsters at
      // distances 7 and 3 in that order, the one at 7 is shot. A monster at exactly 8 is out of
      // reach.
      if (platform::Vec2::distance(m->transform().position().xy(), here) < attackRange) {
        readyToAttack = true;
        attackInitiated = false;
        victimMonster = m;
        break;
      }
    }
  }
  if (readyToAttack) StartRoutine(shotSequence());
}

platform::Routine WebShooter::shotSequence() {
  readyToAttack = false;
  platform::GameObject* victim = victimMonster.get();
  if (victim == nullptr) {
    // The victim went away before the shot: look for another one at once.
    attackInitiated = true;
    co_return;
  }
  platform::GameObject& shot = platform::Instantiate(spitBullet, transform().position());
  // The shot is drawn by the ship; it becomes a web projectile when it is armed.
  auto* web = shot.GetComponent<SpitProjectile>();
  // A template that already carries the component keeps its own owner, hit sound and volume; these
  // are filled in just for one added here.
  if (web == nullptr) {
    web = &shot.AddComponent<SpitProjectile>();
    web->spitMonster = SpitProjectile::SpitOwner::Webo;
    web->hittingSfx_clip = webHitSound;
    web->hittingSfx_volume = webHitVolume;
  }
  web->InitializingValues(fireSpeed, *victim, attackPower);
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(shotSound, shotVolume);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("web_shot", {{"victim", victim->name()}, {"power", attackPower}});
  }
  co_await platform::WaitForSeconds{waitTime};
  attackInitiated = true;
}

}  // namespace deckguard
