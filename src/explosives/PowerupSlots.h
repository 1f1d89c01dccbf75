// SPDX-License-Identifier: MIT
// The four explosive slots of a battle, turned into visible buttons. The slots are saved as
// "Slot1ExplosiveId" .. "Slot4ExplosiveId" (an explosive id, 0 or absent for an empty slot).
// While the dynamite tutorial is due ("DynamiteTutorial" 0 or absent) slot 1 is given the
// dynamite, and that id is written (made durable by the next flush of any kind).
//
// Hooks: Awake (creation) reads the slots, shows the button of every equipped kind, fills
// `activePowerups` (the 0-based kinds, sorted ascending) and lays the shown buttons out in
// that order on the slot places; the places left over show the locked frame of an empty slot.
//
// Ownership: the buttons and places are objects of the battle screen, set by its builder.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "explosives/ExplosiveKinds.h"
#include "platform/core/Component.h"

namespace platform {
class UIRect;
}  // namespace platform

namespace deckguard {

class PowerupButton;

class PowerupSlots : public platform::Component {
 public:
  static constexpr int kSlotCount = 4;

  std::array<PowerupButton*, ExplosiveKinds::kCount> allPossiblePowerUps{};  // builder, in id order
  std::vector<std::int32_t> activePowerups;  // 0-based kinds of the equipped slots, ascending
  // Builder: where the shown buttons stand, first to last; each place shows the locked
  // frame of an empty slot and is hidden when a button stands on it.
  std::array<platform::UIRect*, kSlotCount> places{};

  // The button of a kind's id (1..10), or nullptr.
  PowerupButton* buttonFor(ExplosiveId id) const;

  void Awake() override;
};

}  // namespace deckguard
