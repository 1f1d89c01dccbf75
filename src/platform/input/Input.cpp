// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

Input::State& Input::state() {
  static State s;
  return s;
}

std::vector<Input::Event>& Input::queue() {
  static std::vector<Event> q;
  return q;
}

void Input::feedPointerDown(Vec2 screen, int finger) { queue().push_back({EventKind::Down, screen, finger}); }
void Input::feedPointerMove(Vec2 screen, int finger) { queue().push_back({EventKind::Move, screen, finger}); }
void Input::feedPointerUp(Vec2 screen, int finger) { queue().push_back({EventKind::Up, screen, finger}); }
void Input::feedBack() { queue().push_back({EventKind::Back, {}}); }

void Input::reset() {
  state() = {};
  queue().clear();
}

void Input::setFinger(int finger, bool down) {
  auto& f = state().fingers;
  const bool present = std::find(f.begin(), f.end(), finger) != f.end();
  if (down && !present) f.push_back(finger);
  if (!down && present) std::erase(f, finger);
}

void Input::beginFrame() {
  State& s = state();
  s.down = s.up = s.back = false;
  auto& q = queue();
  std::size_t consumed = 0;
  for (; consumed < q.size(); ++consumed) {
    const Event& e = q[consumed];
    if (e.kind == EventKind::Back) {
      s.back = true;
      continue;
    }
    if (e.finger != kPrimary) {
      if (e.kind != EventKind::Move) setFinger(e.finger, e.kind == EventKind::Down);
      continue;
    }
    // One edge per frame, and the edge's own position: whatever the primary pointer does
    // after a press or release waits for the next frame, so a press is seen held, where it
    // went down.
    if (s.down || s.up) break;
    s.position = e.position;
    if (e.kind == EventKind::Down) {
      s.down = s.held = true;
      setFinger(kPrimary, true);
    } else if (e.kind == EventKind::Up) {
      s.up = s.held;
      s.held = false;
      setFinger(kPrimary, false);
    }
  }
  q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(consumed));
}

void InputSystem::beginFrame() {
  script_.feedDue();
  Input::beginFrame();
}

}  // namespace platform
