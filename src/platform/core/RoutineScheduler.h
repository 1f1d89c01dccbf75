// SPDX-License-Identifier: MIT
// Runs the engine's routines and delayed calls. Owned by the Engine; components reach it
// through Component::StartRoutine and Component::Invoke.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId start(const Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool isRunning(RoutineId id) const;
  std::size_t runningCount() const;

  // Routine phase: resumes every routine whose wait is over.
  void resumeDue();
  // End-of-frame phase.
  void resumeEndOfFrame();
  // Destroys the frames of finished and cancelled routines.
  void collect();

  // Delayed calls, on game time. `key` identifies the method for CancelInvoke.
  using InvokeKey = std::array<unsigned char, 16>;
  void invoke(const Component& owner, std::type_index type, InvokeKey key, std::function<void()> call, float delay,
              float repeatRate);
  void cancelInvoke(const Component& owner, const std::type_index* type, const InvokeKey* key);
  bool isInvoking(const Component& owner, std::type_index type, const InvokeKey& key) const;
  void runDueInvokes();
  // Drops every routine and call of an owner that is going away.
  void forget(const Component& owner);

 private:
  void resume(RoutineState& s);
  RoutineState* find(RoutineId id) const;
  bool due(const RoutineState& s) const;

  struct Invocation {
    const Component* owner;
    Handle ownerHandle;
    std::type_index type;
    InvokeKey key;
    std::function<void()> call;
    double next;
    float repeat;  // < 0: once
    std::int64_t registeredFrame;
    bool cancelled = false;
  };

  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<Invocation> invokes_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
