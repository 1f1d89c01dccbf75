// SPDX-License-Identifier: MIT
#include "context/CoinCounter.h"

#include <string>

#include "context/BattleContext.h"
#include "context/WeaponPopups.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/ui/Label.h"

namespace deckguard {

void CoinCounter::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->coins, this);
}

void CoinCounter::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->coins, this);
}

void CoinCounter::CollectCoins(std::int32_t amount) {
  currentCoins = platform::saturatingAdd(currentCoins, amount);
  if (coinText != nullptr) coinText->setText(std::to_string(currentCoins));
  if (WeaponPopups* popups = battle_ ? battle_->weaponPopups : nullptr; popups != nullptr && coinBar != nullptr) {
    popups->popUp(*coinBar);
  }
  if (coinSound != nullptr && Services::sound() != nullptr) {
    Services::sound()->PlaySoundEffect(coinSound, coinVolume);
  }
}

}  // namespace deckguard
