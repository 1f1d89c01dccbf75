// SPDX-License-Identifier: MIT
#include "defences/Bomb.h"

#include <cmath>

#include "context/BattleContext.h"
#include "context/ExplosiveSlots.h"
#include "defences/ShipDefences.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"
#include "presentation/CameraShake.h"

namespace deckguard {

using platform::Vec2;

namespace {

// Below this horizontal span the arc's formula would divide by (almost) zero.
constexpr float kVerticalDropSpan = 1e-4f;
constexpr std::int32_t kNoBlastId = -1;

}  // namespace

void Bomb::Awake() { battle_ = BattleContext::of(*this); }

void Bomb::Start() {
  startPos = transform().position().xy();
  powerup_Damage = keys::atLeast(keys::defenceDamage(ShipDefences::kBombShooterId), kDamageDefault, 0);
  battle_->icebergDropping = false;
  throwing = true;
}

Vec2 Bomb::arcStep(Vec2 start, Vec2 target, Vec2 current, float step, float arcHeight) {
  const float span = target.x - start.x;
  if (std::fabs(span) < kVerticalDropSpan) return Vec2::moveTowards(current, target, step);
  float x = current.x;
  if (std::fabs(target.x - x) <= step) {
    x = target.x;
  } else {
    x += span > 0.f ? step : -step;
  }
  const float t = platform::clamp01((x - start.x) / span);
  const float line = platform::lerp(start.y, target.y, t);
  const float arc = arcHeight * (x - start.x) * (x - target.x) / (-0.25f * span * span);
  return {x, line + arc};
}

void Bomb::Update() {
  if (!throwing || battle_->anyPanel) return;
  const Vec2 current = transform().position().xy();
  nextPos = arcStep(startPos, targetDestination, current, speed * platform::Time::deltaTime, arcHeight);
  const Vec2 motion = nextPos - current;
  if (motion.sqrLength() > 0.f) transform().setEulerZ(std::atan2(motion.y, motion.x) * platform::kRadToDeg);
  transform().setPosition({nextPos.x, nextPos.y, transform().position().z});
  if (Vec2::distance(nextPos, targetDestination) < kArrivedWithin) explode();
}

void Bomb::explode() {
  throwing = false;
  const platform::Vec3 at = transform().position();
  if (!initiatedItem.empty()) {
    platform::GameObject& made =
        platform::Instantiate(initiatedItem, at, platform::Quat::identity(), gameObject().parent());
    made.transform().setLocalScale(transform().localScale());
    blast = &made;
  }
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(blastSound, blastVolume);
  transform().translate({0.f, -speed * platform::Time::deltaTime, 0.f});

  if (CameraShake* shake = battle_->cameraShake) shake->DoShake();
  if (ExplosiveSlots* explosives = battle_->explosives) explosives->BombasticBlaster();
  // A hit may kill a monster and take it off the live list: walk a copy.
  inReach_.assign(battle_->monsters.begin(), battle_->monsters.end());
  const Vec2 impact = transform().position().xy();
  int hits = 0;
  for (const auto& ref : inReach_) {
    MonsterController* m = ref.get();
    if (m == nullptr || m->monsterType == MonsterController::MonsterTypes::Tutorial) continue;
    if (Vec2::distance(m->transform().position().xy(), impact) >= kBlastRadius) continue;
    ++hits;
    m->DamageMonster(powerup_Damage, kNoBlastId);
  }
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("bomb_blast",
                               {{"at", {impact.x, impact.y}}, {"hits", hits}, {"damage", powerup_Damage}});
  }
  platform::Destroy(gameObject());
}

}  // namespace deckguard
