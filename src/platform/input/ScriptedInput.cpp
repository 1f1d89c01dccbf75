// SPDX-License-Identifier: MIT
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {

namespace {
// Slack for comparing a scheduled time with a clock that advances in summed steps.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ScriptedInput::push(Event e) {
  // upper_bound gives the place after every event of the same time, which keeps equal times in
  // queueing order.
  const auto at =
      std::upper_bound(events_.begin(), events_.end(), e.at, [](double t, const Event& other) { return t < other.at; });
  events_.insert(at, e);
}

void ScriptedInput::down(double at, Vec2 screen) { push({at, Kind::Down, screen}); }
void ScriptedInput::move(double at, Vec2 screen) { push({at, Kind::Move, screen}); }
void ScriptedInput::up(double at, Vec2 screen) { push({at, Kind::Up, screen}); }
void ScriptedInput::back(double at) { push({at, Kind::Back, {}}); }

void ScriptedInput::hold(double at, Vec2 screen, double seconds) {
  down(at, screen);
  // Queued after the press, so a hold of zero seconds still feeds down before up. A negative
  // length counts as zero.
  up(at + std::max(seconds, 0.0), screen);
}

void ScriptedInput::drag(double at, Vec2 from, Vec2 to, double seconds) {
  seconds = std::max(seconds, 0.0);
  down(at, from);
  // Rounds up, so moves are at most kMoveInterval apart: 0.04 s / (1/60) = 2.4 gives 3 moves, at
  // 1/3, 2/3 and the whole of the way. A drag of zero seconds still gets one move, to its end
  // point.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kMoveInterval)));
  for (int i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    move(at + seconds * f, Vec2::lerp(from, to, static_cast<float>(f)));
  }
  up(at + seconds, to);
}

void ScriptedInput::feedDue(double now) {
  std::size_t fed = 0;
  // The list is sorted by time, so the first event that is not yet due ends the loop, and the fed
  // ones form a prefix that is erased in one go.
  for (; fed < events_.size() && events_[fed].at <= now + kTimeSlack; ++fed) {
    const Event& e = events_[fed];
    switch (e.kind) {
      case Kind::Down:
        Input::feedPointerDown(e.position);
        break;
      case Kind::Move:
        Input::feedPointerMove(e.position);
        break;
      case Kind::Up:
        Input::feedPointerUp(e.position);
        break;
      case Kind::Back:
        Input::feedBack();
        break;
    }
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(fed));
}

void ScriptedInput::feedDue() { feedDue(Time::realtimeSinceStartup); }

}  // namespace platform
