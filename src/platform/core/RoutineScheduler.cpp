// SPDX-License-Identifier: MIT
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Tolerance for game-time waits: clocks advance in float steps, and a wait of exactly
// n frames must not slip to n + 1 by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_) {
    if (s->top) s->top.destroy();
  }
}

RoutineId RoutineScheduler::start(const Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  owner.scheduled_ = true;
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  s.id = RoutineId{nextId_++};
  s.top = routine.release();
  s.leaf = s.top;
  s.owner = &owner;
  s.top.promise().state = &s;
  routines_.push_back(std::move(state));
  resume(s);
  return s.id;
}

void RoutineScheduler::resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  s.running = true;
  s.leaf.resume();
  s.running = false;
}

bool RoutineScheduler::due(const RoutineState& s) const {
  if (s.cancelled || s.done || s.registeredFrame >= Time::frameCount) return false;
  switch (s.wait) {
    case WaitKind::GameTime:
      return Time::time + kTimeEpsilon >= s.until;
    case WaitKind::RealTime:
      return Time::realtimeSinceStartup + kTimeEpsilon >= s.until;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Until:
      return s.predicate && s.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::resumeDue() {
  // Routines started during this pass are appended and are not due this frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (due(s)) resume(s);
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.cancelled && !s.done && s.wait == WaitKind::EndOfFrame) resume(s);
  }
}

void RoutineScheduler::collect() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) {
    if (!(s->done || s->cancelled) || s->running) return false;
    if (s->top) s->top.destroy();
    return true;
  });
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

RoutineState* RoutineScheduler::find(RoutineId id) const {
  // Ids grow with each start and the list keeps start order, so it is sorted by id.
  const auto it =
      std::lower_bound(routines_.begin(), routines_.end(), id.value,
                       [](const std::unique_ptr<RoutineState>& s, std::uint64_t v) { return s->id.value < v; });
  return it != routines_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::stop(RoutineId id) {
  if (RoutineState* s = find(id)) s->cancelled = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
  if (!owner.scheduled_) return;
  for (auto& s : routines_) {
    if (s->owner == &owner) s->cancelled = true;
  }
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  const RoutineState* s = find(id);
  return s != nullptr && !s->done && !s->cancelled;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done && !s->cancelled; }));
}

void RoutineScheduler::invoke(const Component& owner, std::type_index type, InvokeKey key, std::function<void()> call,
                              float delay, float repeatRate) {
  owner.scheduled_ = true;
  invokes_.push_back(Invocation{&owner, owner.handle(), type, key, std::move(call),
                                Time::time + static_cast<double>(std::max(delay, 0.f)), repeatRate, Time::frameCount});
}

void RoutineScheduler::cancelInvoke(const Component& owner, const std::type_index* type, const InvokeKey* key) {
  if (!owner.scheduled_) return;
  for (auto& inv : invokes_) {
    if (inv.owner == &owner && (type == nullptr || (inv.type == *type && inv.key == *key))) inv.cancelled = true;
  }
}

bool RoutineScheduler::isInvoking(const Component& owner, std::type_index type, const InvokeKey& key) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
    return !inv.cancelled && inv.owner == &owner && inv.type == type && inv.key == key;
  });
}

void RoutineScheduler::runDueInvokes() {
  // A call may add or cancel calls; walk by index over the calls that existed before.
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || !HandleTable::alive(invokes_[i].ownerHandle)) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Like routine waits, a call registered in this frame is due from the next frame on.
    if (invokes_[i].registeredFrame >= Time::frameCount || Time::time + kTimeEpsilon < invokes_[i].next) continue;
    if (invokes_[i].repeat < 0.f) {
      invokes_[i].cancelled = true;
      auto call = std::move(invokes_[i].call);
      call();
      continue;
    }
    // A repeating call catches up when a long frame covers several periods.
    const double period = std::max(static_cast<double>(invokes_[i].repeat), 1e-3);
    while (i < invokes_.size() && !invokes_[i].cancelled && Time::time + kTimeEpsilon >= invokes_[i].next) {
      invokes_[i].next += period;
      auto call = invokes_[i].call;  // the vector may grow during the call
      call();
    }
  }
}

void RoutineScheduler::forget(const Component& owner) {
  // The frames go now, while their owner still exists: a frame's locals may refer to it in
  // their destructors. The states stay until collect(), as a pass over them may be under
  // way (a routine that loads a scene destroys objects from inside resumeDue). A routine
  // that is running right now is destroyed by collect() once it has suspended.
  if (!owner.scheduled_) return;
  for (auto& s : routines_) {
    if (s->owner != &owner) continue;
    s->cancelled = true;
    if (!s->running && s->top) {
      s->top.destroy();
      s->top = {};
    }
  }
  cancelInvoke(owner, nullptr, nullptr);
}

}  // namespace platform
