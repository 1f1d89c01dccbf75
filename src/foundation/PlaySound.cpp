// SPDX-License-Identifier: MIT
#include "foundation/PlaySound.h"

#include "foundation/SoundManager.h"
#include "platform/core/Time.h"

namespace deckguard {

void PlaySound::OnEnable() {
  counter = 0;
  timer = 0.f;
  timeTH = rewardSwooshDelay;
  timeStarted = true;
  if (SoundManager::Instance) SoundManager::Instance->PlayMapOpen();
}

void PlaySound::Update() {
  if (!timeStarted) return;
  timer += platform::Time::unscaledDeltaTime;
  if (timer <= timeTH) return;
  ++counter;
  timer = 0.f;
  timeTH = rewardSwooshTime;
  if (SoundManager::Instance) SoundManager::Instance->PlayItemPurchasedSlide();
  if (counter >= kSwooshes) timeStarted = false;
}

void PlaySound::PlayTextApear() {
  if (SoundManager::Instance) SoundManager::Instance->PlayTextApear();
}
void PlaySound::PlaypotionDrink() {
  if (SoundManager::Instance) SoundManager::Instance->PlaypotionDrink();
}
void PlaySound::PlayShipPopOut() {
  if (SoundManager::Instance) SoundManager::Instance->PlayShipPopOut();
}
void PlaySound::PlayShipApearquickTransition() {
  if (SoundManager::Instance) SoundManager::Instance->PlayShipApearquickTransition();
}
void PlaySound::PlayyouLose() {
  if (SoundManager::Instance) SoundManager::Instance->PlayyouLose();
}

}  // namespace deckguard
