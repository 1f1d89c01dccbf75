// SPDX-License-Identifier: MIT
#include "defences/ShipDefences.h"

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/EventTrace.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

// Reads from the progress store which defences the player owns, keeps the answers in flags and
// shows or hides the matching objects. Awake does this once, after plugging the component into the
// battle context, so other components can rely on the flags from their Start. An object pointer
// left null is skipped, but its flag is still set.
void show(platform::GameObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

bool owned(int defenceId) { return ProgressStore::GetBool(keys::defenceUnlock(defenceId), false); }

}  // namespace

void ShipDefences::Awake() {
  battle_ = BattleContext::of(*this);
  BattleContext::plug(battle_->defences, this);
  switchDefences();
}

void ShipDefences::OnDestroy() {
  if (battle_) BattleContext::unplug(battle_->defences, this);
}

void ShipDefences::switchDefences() {
  isLifebuoyActive = owned(kLifebuoyId);
  show(lifebuoy, isLifebuoyActive);
  isSpikesActive = owned(kSpikesId);
  show(spikes, isSpikesActive);
  isWebShooterActive = owned(kWebShooterId);
  show(webShooter, isWebShooterActive);
  // Unlike the three flags above, this one and the tar barrel's keep a value of true set
  // beforehand, so the object shows even when the store says it is not owned.
  isMetalGuardActive = owned(kMetalGuardId) || isMetalGuardActive;
  show(metalGuard, isMetalGuardActive);
  isTarBarrelActive = owned(kTarBarrelId) || isTarBarrelActive;
  show(tarBarrel, isTarBarrelActive);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("defences", {{"webShooter", isWebShooterActive},
                                            {"spikes", isSpikesActive},
                                            {"metalGuard", isMetalGuardActive},
                                            {"tarBarrel", isTarBarrelActive},
                                            {"lifebuoy", isLifebuoyActive}});
  }
}

void ShipDefences::DisableDefense() {
  if (container != nullptr) container->SetActive(false);
}

}  // namespace deckguard
