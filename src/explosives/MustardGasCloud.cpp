// SPDX-License-Identifier: MIT
#include "explosives/MustardGasCloud.h"

#include <algorithm>

#include "context/BattleContext.h"
#include "explosives/ExplosiveKinds.h"
#include "explosives/PowerupController.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"

namespace deckguard {

// Keeps the battle's gas switch truthful as clouds expire. Start launches a timer that waits out
// the cloud's life, takes the cloud off the controller's list, and then destroys the object. The
// list is shared by the clouds, so its becoming empty tells the last one to clear the flag.
void MustardGasCloud::Awake() { battle_ = BattleContext::of(*this); }

void MustardGasCloud::Start() {
  mustardGasDamage = keys::atLeast(keys::explosiveDamage(ExplosiveKinds::number(ExplosiveId::Mustard)),
                                   ExplosiveKinds::of(ExplosiveId::Mustard).damageDefault, 0);
  StartRoutine(MustardGasTimer());
}

platform::Routine MustardGasCloud::MustardGasTimer() {
  co_await platform::WaitForSeconds(mustardGasDuration);
  if (controller != nullptr) {
    auto& clouds = controller->mustardClouds;
    // Dead handles go along with this cloud's own, so an empty list really means no cloud is left.
    // With clouds started at 0 s and 4 s, the first leaves at 10 s without touching the flag and
    // the second clears it at 14 s.
    std::erase_if(clouds,
                  [this](const platform::Ref<platform::GameObject>& c) { return !c || c.get() == &gameObject(); });
    if (clouds.empty()) battle_->mustardGas = false;
    if (platform::EventTrace::enabled()) {
      platform::EventTrace::emit("explosive_effect", {{"effect", "gas_cloud_gone"},
                                                      {"kind", "Mustard"},
                                                      {"cloudsLeft", clouds.size()},
                                                      {"gas", battle_->mustardGas}});
    }
  }
  platform::Destroy(gameObject());
}

}  // namespace deckguard
