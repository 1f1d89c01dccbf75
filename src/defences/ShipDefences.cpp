// SPDX-License-Identifier: MIT
#include "defences/ShipDefences.h"

#include "context/BattleContext.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/EventTrace.h"
#include "platform/store/ProgressStore.h"

namespace deckguard {

using platform::ProgressStore;

namespace {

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
  isLifeboyActive = owned(kLifebuoyId);
  show(Lifebuoy, isLifeboyActive);
  isSpikesActive = owned(kSpikesId);
  show(Spike, isSpikesActive);
  isWeboActive = owned(kWebShooterId);
  show(Webo, isWeboActive);
  isMetalGuardActive = owned(kMetalGuardId) || isMetalGuardActive;
  show(MetalGuard, isMetalGuardActive);
  isTarBarrelActive = owned(kTarBarrelId) || isTarBarrelActive;
  show(TarBarrel, isTarBarrelActive);
  if (platform::EventTrace::enabled()) {
    platform::EventTrace::emit("defences", {{"webShooter", isWeboActive},
                                            {"spikes", isSpikesActive},
                                            {"metalGuard", isMetalGuardActive},
                                            {"tarBarrel", isTarBarrelActive},
                                            {"lifebuoy", isLifeboyActive}});
  }
}

void ShipDefences::DisableDefense() {
  if (container != nullptr) container->SetActive(false);
}

}  // namespace deckguard
