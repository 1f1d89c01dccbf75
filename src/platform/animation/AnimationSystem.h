// SPDX-License-Identifier: MIT
// Advances every enabled Animator on an active object in frame phase 5 (EngineSystem::
// animate), in the order they became enabled: game-time Animators by the frame's deltaTime,
// real-time ones by its unscaledDeltaTime. Add one to the engine at start-up.
//
// Animators join in OnEnable and leave in OnDisable (and when freed). One that is enabled
// during the pass, by an event handler, first advances in the next frame.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  void animate(float dt, float unscaledDt) override;

  static void add(Animator& animator);
  static void remove(Animator& animator);
  // Animators taking part (enabled, on active objects).
  static std::size_t count();

 private:
  struct Registry {
    std::vector<Animator*> animators;  // nullptr: left during a pass, removed after it
    bool walking = false;
    bool holes = false;
  };
  static Registry& registry();
};

}  // namespace platform
