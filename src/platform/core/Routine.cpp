// SPDX-License-Identifier: MIT
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

// Control passes straight from a finished routine to whoever awaited it, without going back
// through the scheduler. A nested routine leaves `done` alone, since the chain goes on in its
// parent; only a routine without a continuation marks the state done, which lets collect() free
// it. The no-op handle then returns control to the caller of resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing the exception in flight lets the handlers sort it by type. Neither passes it on,
    // so it does not reach the scheduler.
    throw;
  } catch (const std::exception& e) {
    Log::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown exception");
  }
  // Stop the whole chain: the top-level routine is cancelled, frames are freed later.
  if (state) state->cancelled = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  // Sharing the parent's state makes waits inside the nested routine register where the scheduler
  // looks.
  child.state = parent.promise().state;
  child.continuation = parent;
  return handle_;  // run the nested routine now, up to its first wait
}

void RoutineState::setWait(WaitKind kind, Routine::Handle who) {
  wait = kind;
  // resume() re-enters this handle, not the top one, so a nested wait continues where it stopped.
  leaf = who;
  registeredFrame = Time::frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->setWait(WaitKind::GameTime, h);
  s->until = Time::time + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().state;
  s->setWait(WaitKind::RealTime, h);
  s->until = Time::realtimeSinceStartup + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().state->setWait(WaitKind::NextFrame, h); }

void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().state->setWait(WaitKind::EndOfFrame, h); }

void WaitUntil::await_suspend(Routine::Handle h) {
  auto* s = h.promise().state;
  s->setWait(WaitKind::Until, h);
  s->predicate = std::move(predicate);
}

}  // namespace platform
