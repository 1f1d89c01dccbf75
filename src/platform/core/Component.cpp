// SPDX-License-Identifier: MIT
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

// Leaves enabled_ alone here and passes the change to the scene.
void Component::setEnabled(bool on) { owner_->scene().setComponentEnabled(*this, on); }

RoutineScheduler& Component::scheduler() { return Engine::current().routines(); }

RoutineId Component::StartRoutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start routines.
  // One that waits to be destroyed cannot, and its caller gets a default RoutineId.
  if (!owner_->activeInHierarchy() || destroyPending_) {
    Log::warning("StartRoutine on inactive object \"{}\" ignored", owner_->name());
    return {};
  }
  return scheduler().start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { scheduler().stop(id); }

// Stops the routines of this component, not those of other components on the object.
void Component::StopAllRoutines() { scheduler().stopAll(*this); }

}  // namespace platform
