// SPDX-License-Identifier: MIT
// Timed sequences as C++20 coroutines.
//
//   Routine Blink() {
//     for (;;) {
//       co_await WaitForSeconds(0.5f);   // game time: stops with timeScale 0
//       toggle();
//     }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits registered in frame F are checked from
// frame F+1 on, in the routine phase of the frame (after Update); `EndOfFrame()` resumes in
// the same frame, after LateUpdate. Awaiting another Routine runs it nested: the caller goes
// on when it ends. Destroying or deactivating the owner cancels the routine: it never resumes
// and its frame (with its locals) is destroyed at a safe point of the frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct RoutineState;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  // Awaiting a routine from a routine runs it nested.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names a started routine, for StopRoutine. Zero names nothing.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

struct RoutineState {
  RoutineId id;
  Routine::Handle top;
  Routine::Handle leaf;  // the innermost routine, the one that is waiting
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::int64_t registeredFrame = 0;
  std::function<bool()> predicate;
  const void* owner = nullptr;  // the owning Component
  bool cancelled = false;
  bool running = false;
  bool done = false;

  void setWait(WaitKind kind, Routine::Handle who);
};

// Waits `seconds` of game time (stops while timeScale is 0).
struct WaitForSeconds {
  // A constructor rather than an aggregate so `WaitForSeconds(t)` builds on every compiler.
  explicit WaitForSeconds(float waitSeconds) : seconds(waitSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time (goes on while timeScale is 0).
struct WaitForSecondsRealtime {
  // A constructor rather than an aggregate so `WaitForSecondsRealtime(t)` builds on every compiler.
  explicit WaitForSecondsRealtime(float waitSeconds) : seconds(waitSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after LateUpdate of the current frame.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) where the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace platform
