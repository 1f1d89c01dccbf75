// SPDX-License-Identifier: MIT
// A module that takes part in the frame: input, physics, animation, rendering. Systems are
// owned by the Engine and called in the order they were added, at their phase.
#pragma once

namespace platform {

class Component;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // (1) start of the frame: read input.
  virtual void beginFrame() {}
  // (2) once per fixed step, after every FixedUpdate (physics and triggers).
  virtual void fixedStep(float /*dt*/) {}
  // (5) after routines: animation state machines, tweens, path followers, particles.
  virtual void animate(float /*dt*/, float /*unscaledDt*/) {}
  // (9) draw the frame.
  virtual void render() {}
  // A component is about to be freed; drop every pointer to it.
  virtual void componentGone(const Component& /*c*/) {}
};

}  // namespace platform
