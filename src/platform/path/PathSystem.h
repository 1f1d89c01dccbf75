// SPDX-License-Identifier: MIT
// Advances every enabled PathFollower in frame phase 5 (EngineSystem::animate), in the
// order they were enabled. Followers add themselves in OnEnable and leave in OnDisable.
#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class PathFollower;

class PathSystem : public EngineSystem {
 public:
  // The one in the current engine, or nullptr.
  static PathSystem* current();

  void add(PathFollower& follower);
  void remove(const PathFollower& follower);
  int followerCount() const;

  void animate(float dt, float unscaledDt) override;
  void componentGone(const Component& c) override;

 private:
  // Removed followers leave a null here until the pass ends, so callbacks may enable and
  // disable followers while the pass runs.
  std::vector<PathFollower*> followers_;
  bool iterating_ = false;
};

}  // namespace platform
