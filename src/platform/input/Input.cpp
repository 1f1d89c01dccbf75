// SPDX-License-Identifier: MIT
#include "platform/input/Input.h"

namespace platform {

Input::State& Input::state() {
  static State s;
  return s;
}

std::vector<Input::Event>& Input::queue() {
  static std::vector<Event> q;
  return q;
}

void Input::feedPointerDown(Vec2 screen) { queue().push_back({EventKind::Down, screen}); }
void Input::feedPointerMove(Vec2 screen) { queue().push_back({EventKind::Move, screen}); }
void Input::feedPointerUp(Vec2 screen) { queue().push_back({EventKind::Up, screen}); }
void Input::feedBack() { queue().push_back({EventKind::Back, {}}); }

void Input::reset() {
  state() = {};
  queue().clear();
}

void Input::beginFrame() {
  State& s = state();
  s.down = s.up = s.back = false;
  auto& q = queue();
  // One edge per frame: a release queued behind a press waits for the next frame, so the
  // press is seen with the pointer held.
  std::size_t consumed = 0;
  for (; consumed < q.size(); ++consumed) {
    const Event& e = q[consumed];
    if (e.kind == EventKind::Back) {
      s.back = true;
      continue;
    }
    if (e.kind == EventKind::Down) {
      if (s.down || s.up) break;
      s.down = s.held = true;
      s.position = e.position;
    } else if (e.kind == EventKind::Up) {
      if (s.down || s.up) break;
      if (s.held) s.up = true;
      s.held = false;
      s.position = e.position;
    } else {
      s.position = e.position;
    }
  }
  q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(consumed));
}

}  // namespace platform
