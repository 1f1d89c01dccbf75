// SPDX-License-Identifier: MIT
// The headless input backend: a queue of timed pointer and back-key events, fed into Input
// through the same calls the window's event pump uses. Times are seconds of real time
// (Time::realtimeSinceStartup), which runs on while panels stop the game clock, so a tap
// that opens a pause panel still gets its release. A caller that schedules by the game
// clock (the runner's script) waits for that clock and then queues the gesture at "now".
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class ScriptedInput {
 public:
  // Spacing of the moves of a drag, in seconds: one a frame at 60 frames per second.
  static constexpr double kMoveInterval = 1.0 / 60.0;

  void down(double at, Vec2 screen);
  void move(double at, Vec2 screen);
  void up(double at, Vec2 screen);
  void back(double at);
  // Down at `at` and up at once; Input's one-edge-per-frame rule shows the press in one
  // frame and the release in the next.
  void tap(double at, Vec2 screen) { hold(at, screen, 0.0); }
  void hold(double at, Vec2 screen, double seconds);
  // Down at `from`, moves along the straight line for `seconds`, up at `to`.
  void drag(double at, Vec2 from, Vec2 to, double seconds);

  // Feeds, in time order, every queued event whose time is at or before `now`.
  void feedDue(double now);
  // The same at the current real time.
  void feedDue();

  bool empty() const { return events_.empty(); }
  std::size_t pending() const { return events_.size(); }
  void clear() { events_.clear(); }

 private:
  enum class Kind { Down, Move, Up, Back };
  struct Event {
    double at;
    Kind kind;
    Vec2 position;
  };
  void push(Event e);

  std::vector<Event> events_;  // by time; equal times keep the order they were queued in
};

}  // namespace platform
