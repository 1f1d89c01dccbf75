// SPDX-License-Identifier: MIT
// The touch model: one primary pointer (the mouse, or the first finger) with down-this-frame,
// held, up-this-frame and position; the number of fingers on the screen; the back key
// (Escape, a phone's back key).
//
// Positions are in screen units: the 1920x1080 design space, origin at the bottom-left,
// whatever the window's size (the window backend maps and letterboxes). The UI canvas uses
// the same units; the Camera converts them to world units.
//
// Backends (the window's event pump, the headless ScriptedInput) feed events at any time;
// the InputSystem applies them at the start of the next frame, so a press and release between
// two frames still shows as a press in one frame and a release in the next.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/ScriptedInput.h"

namespace platform {

class Input {
 public:
  // Finger 0 is the primary pointer (the mouse, or the backend's first finger); other ids are
  // further fingers, which only count toward touchCount.
  static constexpr int kPrimary = 0;

  static bool pointerDown() { return state().down; }
  static bool pointerHeld() { return state().held; }
  static bool pointerUp() { return state().up; }
  static Vec2 pointerPosition() { return state().position; }
  // Fingers on the screen after this frame's events (the mouse counts as one while held).
  static int touchCount() { return static_cast<int>(state().fingers.size()); }
  static bool backPressed() { return state().back; }

  // Feeding, for backends.
  static void feedPointerDown(Vec2 screen, int finger = kPrimary);
  static void feedPointerMove(Vec2 screen, int finger = kPrimary);
  static void feedPointerUp(Vec2 screen, int finger = kPrimary);
  static void feedBack();
  // Applies queued events; called by the InputSystem at the start of each frame. The primary
  // pointer takes at most one edge (down or up) per frame, at the edge's position; its events
  // after the edge wait for the next frame.
  static void beginFrame();
  static void reset();

 private:
  struct State {
    bool down = false;
    bool held = false;
    bool up = false;
    bool back = false;
    Vec2 position{};
    std::vector<int> fingers;  // ids currently down
  };
  enum class EventKind { Down, Move, Up, Back };
  struct Event {
    EventKind kind;
    Vec2 position;
    int finger = kPrimary;
  };
  static State& state();
  static std::vector<Event>& queue();
  static void setFinger(int finger, bool down);
};

// Runs at phase (1) of every frame: feeds the due events of its script (headless runs), then
// applies the queued events with Input::beginFrame. Add it before any system that reads input.
class InputSystem final : public EngineSystem {
 public:
  InputSystem() { Input::reset(); }
  void beginFrame() override;
  // The scripted backend; empty (and so silent) unless a headless run fills it.
  ScriptedInput& script() { return script_; }

 private:
  ScriptedInput script_;
};

}  // namespace platform
