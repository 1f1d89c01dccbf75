// SPDX-License-Identifier: MIT
#include "foundation/PlaySound.h"

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/core/Time.h"

namespace deckguard {

void PlaySound::OnEnable() {
  counter = 0;
  timer = 0.f;
  timeTH = rewardSwooshDelay;
  timeStarted = true;
  if (Services::sound()) Services::sound()->PlayMapOpen();
}

void PlaySound::Update() {
  if (!timeStarted) return;
  timer += platform::Time::unscaledDeltaTime;
  if (timer <= timeTH) return;
  ++counter;
  timer = 0.f;
  timeTH = rewardSwooshTime;
  if (Services::sound()) Services::sound()->PlayItemPurchasedSlide();
  if (counter >= kSwooshes) timeStarted = false;
}

void PlaySound::PlayTextApear() {
  if (Services::sound()) Services::sound()->PlayTextApear();
}
void PlaySound::PlaypotionDrink() {
  if (Services::sound()) Services::sound()->PlaypotionDrink();
}
void PlaySound::PlayShipPopOut() {
  if (Services::sound()) Services::sound()->PlayShipPopOut();
}
void PlaySound::PlayShipApearquickTransition() {
  if (Services::sound()) Services::sound()->PlayShipApearquickTransition();
}
void PlaySound::PlayyouLose() {
  if (Services::sound()) Services::sound()->PlayyouLose();
}

}  // namespace deckguard
