// SPDX-License-Identifier: MIT
// Advances every enabled ParticleSystem in frame phase 5 (EngineSystem::animate) by the
// frame's game time, or its real time for systems with `useUnscaledTime`. Systems add
// themselves in OnEnable and leave in OnDisable.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class ParticleSystem;

class ParticleUpdateSystem : public EngineSystem {
 public:
  // The one in the current engine, or nullptr.
  static ParticleUpdateSystem* current();

  void add(ParticleSystem& system);
  void remove(const ParticleSystem& system);
  int systemCount() const;

  void animate(float dt, float unscaledDt) override;
  void componentGone(const Component& c) override;

 private:
  // Removed systems leave a null here until the pass ends (a pass never reallocates
  // under itself: systems enabled meanwhile wait for the next frame).
  std::vector<ParticleSystem*> systems_;
  bool iterating_ = false;
};

}  // namespace platform
