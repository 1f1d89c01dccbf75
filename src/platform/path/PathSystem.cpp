// SPDX-License-Identifier: MIT
#include "platform/path/PathSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/path/PathFollower.h"

namespace platform {

// Holds pointers to path followers and advances them in list order once per animate() pass. The
// iterating_ flag makes remove() blank a slot instead of shifting the list under the loop.
PathSystem* PathSystem::current() { return Engine::exists() ? Engine::current().system<PathSystem>() : nullptr; }

void PathSystem::add(PathFollower& follower) {
  // A follower removed and added again during a pass is not found, since its old slot is null, and
  // goes to the end.
  if (std::ranges::find(followers_, &follower) == followers_.end()) followers_.push_back(&follower);
}

void PathSystem::remove(const PathFollower& follower) {
  const auto it = std::ranges::find(followers_, &follower);
  if (it == followers_.end()) return;
  if (iterating_) {
    *it = nullptr;
  } else {
    followers_.erase(it);
  }
}

int PathSystem::followerCount() const {
  return static_cast<int>(std::ranges::count_if(followers_, [](const PathFollower* f) { return f != nullptr; }));
}

void PathSystem::animate(float dt, float unscaledDt) {
  iterating_ = true;
  // Followers enabled during the pass land behind `count` and start next frame anyway.
  const std::size_t count = followers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (PathFollower* f = followers_[i]) f->advance(dt, unscaledDt);
  }
  iterating_ = false;
  // Compacts only after the loop; the remaining followers keep their relative order.
  std::erase(followers_, nullptr);
}

void PathSystem::componentGone(const Component& c) {
  if (const auto* f = dynamic_cast<const PathFollower*>(&c)) remove(*f);
}

}  // namespace platform
