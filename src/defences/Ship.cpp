// SPDX-License-Identifier: MIT
#include "defences/Ship.h"

#include <algorithm>
#include <array>

#include "context/BattleContext.h"
#include "context/BattleOutcome.h"
#include "context/HitFeedback.h"
#include "context/MonsterIntroductions.h"
#include "defences/ShipDefences.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace deckguard {

using platform::Time;

namespace {

// The levels whose bosses the ship-weak reminder shows again.
constexpr std::array kReminderLevels{5, 10, 20};

void setBar(platform::Slider* bar, float maximum, float value) {
  if (bar == nullptr) return;
  bar->maxValue = maximum;
  bar->setValue(value);
}

}  // namespace

void Ship::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->ship, this);
  BattleContext::plug(battle_->shipTarget, this);
}

void Ship::OnDestroy() {
  if (!battle_) return;
  BattleContext::unplug(battle_->ship, this);
  BattleContext::unplug(battle_->shipTarget, this);
}

void Ship::Start() {
  checkHealth = std::ranges::find(kReminderLevels, battle_->level().levelNumber) != kReminderLevels.end();
  const ShipDefences* defences = battle_->defences;
  if (defences != nullptr && defences->isLifebuoyActive) health += lifebuoyBonus;
  originalHealth = health;
  setBar(healthBar, health, health);
  if (metalGuardActive()) {
    if (shieldBar != nullptr) shieldBar->gameObject().SetActive(true);
    if (shieldIcon != nullptr) shieldIcon->SetActive(true);
    shieldHealth = static_cast<float>(
        platform::ProgressStore::GetInt(keys::defenceDamage(ShipDefences::kMetalGuardId), kShieldHealthDefault));
    setBar(shieldBar, shieldHealth, shieldHealth);
  } else {
    DisableMetalSlider();
  }
  initialHealth = health;
}

void Ship::Update() {
  if (isDamage) {
    if (fillImage != nullptr) fillImage->color = flashColour;
    if (Time::time - damageRaisedAt_ >= kFlashSeconds) isDamage = false;
  } else if (fillImage != nullptr) {
    fillImage->color =
        platform::Color::lerp(fillImage->color, kHealthyColour, platform::clamp01(flashSpeed * Time::deltaTime));
  }

  if (health <= 0.f && !isGameOver) {
    platform::EventTrace::emit("ship_defeat", {{"health", health}});
    if (BattleOutcome* outcome = battle_->outcome) outcome->GameOver_Fail();
    isGameOver = true;
  }

  if (checkHealth && health < showDialogue * initialHealth / 100.f) {
    checkHealth = false;
    if (MonsterIntroductions* intro = battle_->introductions) intro->PlayerIsGettingLose();
  }
}

void Ship::DamageShip(float amount) {
  takeDamage(amount);
  // The whole ship flashes (the controller sits right under the ship's root).
  if (HitFeedback* fx = battle_->feedback) {
    fx->shipHit(gameObject().parent() != nullptr ? *gameObject().parent() : gameObject());
  }
  if (hitSfx_clip != nullptr && Services::sound() != nullptr &&
      (hitSoundAt_ < 0.0 || Time::time - hitSoundAt_ >= kHitSoundGap)) {
    hitSoundAt_ = Time::time;
    Services::sound()->PlaySoundEffect(hitSfx_clip, hitSfx_volume);
  }
}

void Ship::takeDamage(float amount) {
  if (metalGuardActive() && shieldHealth > 0.f) {
    shieldHealth -= amount;
    showShield();
    if (shieldHealth <= 0.f) {
      if (platform::GameObject* guard = metalGuardObject()) guard->SetActive(false);
    }
  } else {
    isDamage = true;
    damageRaisedAt_ = Time::time;
    health -= amount;
    showHull();
  }
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("ship_hit", {{"amount", amount}, {"health", health}, {"shield", shieldHealth}});
  }
}

void Ship::ShipIsOnFire(float amount) {
  fireDamage += amount;
  if (shipFire != nullptr) {
    // A fire lit again while it fades starts burning afresh: switching it off and on again
    // restarts its animation.
    if (!isShipOnFire) shipFire->SetActive(false);
    shipFire->SetActive(true);
  }
  if (!isShipOnFire) StartRoutine(fireSequence(amount));
}

platform::Routine Ship::fireSequence(float amount) {
  isShipOnFire = true;
  while (fireDamage > 0.f) {
    fireDamage -= kFireFuelPerFrameSecond * Time::deltaTime;
    takeDamage(amount);
    co_await platform::WaitForSeconds{kFireTickSeconds};
  }
  isShipOnFire = false;
  fireDamage = 0.f;
  if (shipFire != nullptr) {
    if (auto* animator = shipFire->GetComponent<platform::Animator>()) animator->SetTrigger("FireFadeout");
  }
  co_await platform::WaitForSeconds{kFireFadeSeconds};
  // A spit that lit the fire again during the fade keeps it burning.
  if (shipFire != nullptr && !isShipOnFire) shipFire->SetActive(false);
}

void Ship::RestoreHealth() {
  health = originalHealth;
  showHull();
  if (metalGuardActive()) {
    shieldHealth = static_cast<float>(
        platform::ProgressStore::GetInt(keys::defenceDamage(ShipDefences::kMetalGuardId), kShieldHealthDefault));
    showShield();
    if (platform::GameObject* guard = metalGuardObject()) guard->SetActive(true);
  }
}

void Ship::DisableMetalSlider() {
  if (shieldBar != nullptr) shieldBar->gameObject().SetActive(false);
  if (shieldIcon != nullptr) shieldIcon->SetActive(false);
}

void Ship::ShockVibrate() {
  platform::GameObject* root = gameObject().parent();
  if (root == nullptr) return;
  if (auto* animator = root->GetComponent<platform::Animator>()) animator->SetTrigger("Shocked");
}

bool Ship::spikesOut() const { return battle_->defences != nullptr && battle_->defences->isSpikesActive; }

bool Ship::metalGuardActive() const { return battle_->defences != nullptr && battle_->defences->isMetalGuardActive; }

platform::GameObject* Ship::metalGuardObject() const {
  return battle_->defences != nullptr ? battle_->defences->metalGuard : nullptr;
}

void Ship::showHull() {
  if (healthBar != nullptr) healthBar->setValue(health);
}

void Ship::showShield() {
  if (shieldBar != nullptr) shieldBar->setValue(shieldHealth);
}

}  // namespace deckguard
