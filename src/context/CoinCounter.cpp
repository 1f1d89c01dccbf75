// SPDX-License-Identifier: MIT
#include "context/CoinCounter.h"

#include <string>

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "platform/ui/Label.h"

namespace deckguard {

void CoinCounter::CollectCoins(std::int32_t amount) {
  currentCoins = platform::saturatingAdd(currentCoins, amount);
  if (coin_Text != nullptr) coin_Text->setText(std::to_string(currentCoins));
  if (coinSfx_clip != nullptr && Services::sound() != nullptr) {
    Services::sound()->PlaySoundEffect(coinSfx_clip, coinSfx_volume);
  }
}

}  // namespace deckguard
