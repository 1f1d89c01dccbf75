// SPDX-License-Identifier: MIT
// What the battle asks of its gifts (gifts/Gifts): coin drops of dying monsters and
// the gift boxes the spawner asks for between waves. Plugged into the battle context
// (BattleContext::gifts) when they wake; until then nothing drops and no gift is in flight.
#pragma once

#include "platform/core/Math.h"

namespace deckguard {

class BattleGifts {
 public:
  // The chance in percent that a dying monster drops a coin gift.
  virtual int coinGenerationProbability() const = 0;
  // A coin gift created at world position `at` and added to the active gifts.
  virtual void dropCoinGift(platform::Vec3 at) = 0;
  // The gift-box sequence: a tutorial box, or the level's box (of its last wave or not).
  virtual void GenerateGiftBox(bool isTutorial, bool lastWave) = 0;
  // A gift is still on the field: the victory waits for it.
  virtual bool anyGiftInFlight() const = 0;

 protected:
  ~BattleGifts() = default;
};

}  // namespace deckguard
