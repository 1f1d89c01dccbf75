// SPDX-License-Identifier: MIT
// The touch model: one pointer (mouse or first finger) with down-this-frame, held, up-this-
// frame and position, plus the touch count and the back key (Escape, a phone's back key).
//
// Positions are in screen units: the 1920x1080 design space, origin at the bottom-left,
// whatever the window's size (the window backend maps and letterboxes). The UI canvas uses
// the same units; the Camera converts them to world units.
//
// Backends (the window's event pump, the headless script) feed events at any time; the
// InputSystem applies them at the start of the next frame, so a press and release between
// two frames still shows as a press in one frame and a release in the next.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace platform {

class Input {
 public:
  static bool pointerDown() { return state().down; }
  static bool pointerHeld() { return state().held; }
  static bool pointerUp() { return state().up; }
  static Vec2 pointerPosition() { return state().position; }
  static int touchCount() { return state().held ? 1 : 0; }
  static bool backPressed() { return state().back; }

  // Feeding, for backends.
  static void feedPointerDown(Vec2 screen);
  static void feedPointerMove(Vec2 screen);
  static void feedPointerUp(Vec2 screen);
  static void feedBack();
  // Applies queued events; called by the InputSystem at the start of each frame.
  static void beginFrame();
  static void reset();

 private:
  struct State {
    bool down = false;
    bool held = false;
    bool up = false;
    bool back = false;
    Vec2 position{};
  };
  enum class EventKind { Down, Move, Up, Back };
  struct Event {
    EventKind kind;
    Vec2 position;
  };
  static State& state();
  static std::vector<Event>& queue();
};

// Runs Input::beginFrame at phase (1) of every frame.
class InputSystem final : public EngineSystem {
 public:
  InputSystem() { Input::reset(); }
  void beginFrame() override { Input::beginFrame(); }
};

}  // namespace platform
