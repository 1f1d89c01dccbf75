// SPDX-License-Identifier: MIT
#include "defences/BombShooter.h"

#include <algorithm>
#include <cmath>

#include "context/BattleContext.h"
#include "defences/Bomb.h"
#include "defences/ShipDefences.h"
#include "foundation/ProgressKeys.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;
using platform::Vec2;

namespace {

bool isGroundTarget(const MonsterController& m) {
  return !m.flyingMonster && m.monsterType != MonsterController::MonsterTypes::Tutorial;
}

Vec2 positionOf(const MonsterController& m) { return m.transform().position().xy(); }

}  // namespace

void BombShooter::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->bombShooter, this);
}

void BombShooter::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->bombShooter, this);
}

void BombShooter::Start() {
  // A level of 0 (never set up by the shop) or above the templates would index outside
  // them: the nearest template is used instead.
  const int level = ProgressStore::GetInt(keys::defenceUplevel(ShipDefences::kBombShooterId));
  const int last = std::max(0, static_cast<int>(bombs.size()) - 1);
  bombNo = std::clamp(level - 1, 0, last);
  bombUnlocked = ProgressStore::GetBool(keys::defenceUnlock(ShipDefences::kBombShooterId), false);
  if (shooterBody != nullptr) shooterBody->SetActive(bombUnlocked);
}

void BombShooter::Update() {
  if (!bombUnlocked || battle_->newMonsterPanelActive()) return;
  timer += platform::Time::deltaTime;
  if (timer >= timerTH) {
    timer = 0.f;
    timerTH = kRepeatSeconds;
    DropBomb();
  }
}

std::optional<Vec2> BombShooter::chooseDestination(Vec2 from) const {
  const MonsterController* target = nullptr;
  for (const auto& ref : battle_->monsters) {
    if (ref) {
      target = ref.get();
      break;
    }
  }
  if (target == nullptr) return std::nullopt;

  const auto distance = [from](const MonsterController& m) { return Vec2::distance(positionOf(m), from); };
  const auto farEnoughAcross = [this, from](const MonsterController& m) {
    return std::fabs(positionOf(m).x - from.x) > minDis;
  };
  // The farthest monster in reach wins, so the bomb lands where the wave is thickest rather
  // than on the first arrival; flyers and the tutorial monster are never chosen.
  for (const auto& ref : battle_->monsters) {
    const MonsterController* m = ref.get();
    if (m == nullptr) continue;
    if (distance(*m) > distance(*target) && distance(*m) < maxDis && farEnoughAcross(*target) && isGroundTarget(*m)) {
      target = m;
    }
  }
  if (distance(*target) < maxDis && farEnoughAcross(*target) && isGroundTarget(*target)) {
    return positionOf(*target) + Vec2{0.f, kTargetRaise};
  }
  return std::nullopt;
}

void BombShooter::DropBomb() {
  const bool anyAlive = std::ranges::any_of(battle_->monsters, [](const auto& ref) { return !!ref; });
  if (!anyAlive) return;
  if (battle_->gameOver) return;
  if (bombs.empty() || bombParent == nullptr) return;

  // A new bomb appears where its container stands and measures its target from there.
  const platform::Vec3 created = bombParent->transform().position();
  std::optional<Vec2> destination = chooseDestination(created.xy());
  const bool fallback = !destination;
  if (fallback) {
    if (bombTargets.empty()) {
      platform::Log::warning("bomb shooter: no fallback target point, no bomb dropped");
      return;
    }
    const int pick = platform::Random::Range(0, static_cast<int>(bombTargets.size()));
    destination = bombTargets[static_cast<std::size_t>(pick)]->position().xy();
  }

  platform::GameObject& bomb =
      platform::Instantiate(bombs[static_cast<std::size_t>(bombNo)], created, platform::Quat::identity(), bombParent);
  if (auto* b = bomb.GetComponent<Bomb>()) b->targetDestination = *destination;
  if (bombSpawnPos != nullptr) bomb.transform().setPosition(bombSpawnPos->position());
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("bomb_drop", {{"to", {destination->x, destination->y}}, {"fallback", fallback}});
  }
}

void BombShooter::DestroyAllBombs() {
  if (bombParent == nullptr) return;
  for (platform::Transform* child : bombParent->transform().children()) platform::Destroy(child->gameObject());
}

}  // namespace deckguard
