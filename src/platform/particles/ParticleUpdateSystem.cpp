// SPDX-License-Identifier: MIT
#include "platform/particles/ParticleUpdateSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"

namespace platform {

// Holds pointers to particle systems and steps them once per animate() pass on the clock each one
// chooses. Removal during a pass blanks the slot, so the indices of the others stay put.
ParticleUpdateSystem* ParticleUpdateSystem::current() {
  return Engine::exists() ? Engine::current().system<ParticleUpdateSystem>() : nullptr;
}

void ParticleUpdateSystem::add(ParticleSystem& system) {
  if (std::ranges::find(systems_, &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleUpdateSystem::remove(const ParticleSystem& system) {
  const auto it = std::ranges::find(systems_, &system);
  if (it == systems_.end()) return;
  if (iterating_) {
    *it = nullptr;
  } else {
    systems_.erase(it);
  }
}

int ParticleUpdateSystem::systemCount() const {
  return static_cast<int>(std::ranges::count_if(systems_, [](const ParticleSystem* s) { return s != nullptr; }));
}

void ParticleUpdateSystem::animate(float dt, float unscaledDt) {
  iterating_ = true;
  const std::size_t count = systems_.size();
  // Indexing survives a push_back that reallocates mid-pass. With count 3, a system added during
  // the pass gets index 3 and waits.
  for (std::size_t i = 0; i < count; ++i) {
    if (ParticleSystem* s = systems_[i]) s->advance(s->useUnscaledTime ? unscaledDt : dt);
  }
  iterating_ = false;
  std::erase(systems_, nullptr);
}

void ParticleUpdateSystem::componentGone(const Component& c) {
  // Other component types fail the cast; a system already removed is simply not found.
  if (const auto* s = dynamic_cast<const ParticleSystem*>(&c)) remove(*s);
}

}  // namespace platform
