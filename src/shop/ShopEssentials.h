// SPDX-License-Identifier: MIT
// The Essentials window: no catalogue, only what the player carries besides coins (revive
// potions and boosts) and where more come from.
//
// Hooks: OnEnable shows the counts from the store; OnDisable flushes, as every window does.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Label;
}

namespace deckguard {

class ShopEssentials : public platform::Component {
 public:
  platform::Label* potionsCount = nullptr;
  platform::Label* boostsCount = nullptr;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace deckguard
