// SPDX-License-Identifier: MIT
#include "explosives/AirStrike.h"

#include "context/BattleContext.h"
#include "context/KillTally.h"
#include "explosives/ExplosiveKinds.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace deckguard {

// Lowers one part of the strike frame by frame to a randomly drawn local height, then within a
// single Update spawns the blast, damages the monsters in the circle, plays the sound and destroys
// the part. Awake has to find the battle context first, because the area hit takes the kill tally
// from it. Parts do not count each other: each looks through its siblings when it explodes, and
// the last one takes the whole tree down.
void AirStrike::Awake() { battle_ = BattleContext::of(*this); }

void AirStrike::Start() {
  destroyPos = platform::Random::Range(kLowestBlast, kHighestBlast);
  airStrikeDamage = keys::atLeast(keys::explosiveDamage(ExplosiveKinds::number(ExplosiveId::AirStrike)),
                                  ExplosiveKinds::of(ExplosiveId::AirStrike).damageDefault, 0);
}

void AirStrike::Update() {
  const platform::Vec3 local = transform().localPosition();
  // The step is not clamped to the limit. With speed 10, a 0.05 s frame and a limit of -10, a part
  // at -9.8 moves to -10.3 and explodes there on the next frame.
  if (local.y > destroyPos) {
    transform().setLocalPosition({local.x, local.y - speed * platform::Time::deltaTime, local.z});
    return;
  }
  const platform::Vec3 at = transform().position();
  if (!blastParticle.empty()) platform::Instantiate(blastParticle, at);
  const int hits = RadiusCall_AirStrike();
  if (Services::sound() != nullptr) Services::sound()->PlaySoundEffect(blastSound, 1.f);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("explosive_effect", {{"effect", "strike_blast"},
                                                    {"kind", "AirStrike"},
                                                    {"x", at.x},
                                                    {"y", at.y},
                                                    {"damage", airStrikeDamage},
                                                    {"hits", hits}});
  }
  // Destroy marks the part and leaves it usable for the rest of this method. The mark also makes
  // the sibling loop below pass over the part itself.
  platform::Destroy(gameObject());
  // The strike goes with its last part.
  platform::GameObject* strike = gameObject().parent();
  if (strike == nullptr) return;
  for (const platform::Transform* sibling : strike->transform().children()) {
    const platform::GameObject& o = sibling->gameObject();
    if (!o.destroyPending() && o.GetComponent<AirStrike>() != nullptr) return;
  }
  while (strike->parent() != nullptr) strike = strike->parent();
  platform::Destroy(*strike);
}

int AirStrike::RadiusCall_AirStrike() {
  scratch_.clear();
  platform::Physics2D::OverlapCircleAll(transform().position().xy(), damageRadius, platform::Physics2D::AllLayers,
                                        scratch_);
  KillTally* kills = battle_->kills;
  // All hits of this part share one blast number; -1 stands for no tally.
  const std::int32_t shot = kills != nullptr ? kills->nextBlastId() : -1;
  int hits = 0;
  for (platform::Collider2D* c : scratch_) {
    if (MonsterController* monster = AreaHit::monsterOf(*c)) {
      monster->DamageMonster(airStrikeDamage, shot);
      ++hits;
    }
    if (kills != nullptr) kills->CheckMultiKill();
  }
  return hits;
}

}  // namespace deckguard
