// SPDX-License-Identifier: MIT
#include "explosives/PowerupSlots.h"

#include <algorithm>

#include "explosives/PowerupButton.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

using platform::ProgressStore;

// Turns the saved slot ids into the buttons on screen. Awake hides every button, shows those of
// the equipped kinds, sorts the kinds and places their buttons from the first place on. Ids here
// are 1-based while the button array and activePowerups are 0-based, so each crossing shifts by
// one.
PowerupButton* PowerupSlots::buttonFor(ExplosiveId id) const {
  const int n = ExplosiveKinds::number(id);
  if (!ExplosiveKinds::valid(n)) return nullptr;
  return allPossiblePowerUps[static_cast<std::size_t>(n - 1)];
}

void PowerupSlots::Awake() {
  // The dynamite tutorial of level 1 needs the dynamite in slot 1.
  if (ProgressStore::GetInt(keys::DynamiteTutorial, 0) == 0) {
    ProgressStore::SetInt(keys::slotExplosiveId(1), ExplosiveKinds::number(ExplosiveId::Dynamite));
  }
  for (PowerupButton* b : allPossiblePowerUps) {
    if (b != nullptr) b->gameObject().SetActive(false);
  }
  activePowerups.clear();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const int id = ProgressStore::GetInt(keys::slotExplosiveId(slot), 0);
    if (id <= 0) continue;
    // A damaged save may name no kind: that slot stays empty.
    const auto kind = ExplosiveKinds::fromId(id);
    // Checking the id here keeps a bad value out of activePowerups, whose entries index the button
    // array below without another check.
    if (!kind) {
      platform::Log::warning("explosive slot {} holds {}, which is no explosive; the slot stays empty", slot, id);
      continue;
    }
    if (PowerupButton* b = buttonFor(*kind)) b->gameObject().SetActive(true);
    activePowerups.push_back(id - 1);
  }
  std::sort(activePowerups.begin(), activePowerups.end());

  // The shown buttons stand on the places in id order; a kind equipped twice shows once.
  std::size_t place = 0;
  // Sorting has put equal kinds side by side, so remembering the last one is enough to skip
  // repeats. Slots holding 3, 1, 3 and 0 give the kinds 0, 2, 2, which use two places.
  int lastKind = -1;
  for (const std::int32_t k : activePowerups) {
    if (k == lastKind || place >= places.size()) continue;
    lastKind = k;
    PowerupButton* b = allPossiblePowerUps[static_cast<std::size_t>(k)];
    auto* rect = b != nullptr ? b->gameObject().GetComponent<platform::UIRect>() : nullptr;
    if (rect != nullptr && places[place] != nullptr) {
      const platform::UIRect& at = *places[place];
      rect->anchorMin = at.anchorMin;
      rect->anchorMax = at.anchorMax;
      rect->setAnchoredPosition(at.anchoredPosition());
    }
    ++place;
  }
  // Here place is the number of places used: with 2, the frames at 0 and 1 are hidden and those at
  // 2 and 3 shown.
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i] != nullptr) places[i]->gameObject().SetActive(i >= place);
  }
}

}  // namespace deckguard
