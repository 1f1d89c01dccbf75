// SPDX-License-Identifier: MIT
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace platform {

// Keeps one list of Animators for the whole process and advances each of them once per frame. add
// and remove edit that list, and animate walks it. Event handlers can call both during the walk,
// so the walking flag makes remove leave a nullptr in place, and holes tells animate to sweep
// those out afterwards.
AnimationSystem::Registry& AnimationSystem::registry() {
  static Registry r;
  return r;
}

void AnimationSystem::add(Animator& animator) {
  auto& list = registry().animators;
  if (std::find(list.begin(), list.end(), &animator) == list.end()) list.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  Registry& r = registry();
  const auto it = std::find(r.animators.begin(), r.animators.end(), &animator);
  if (it == r.animators.end()) return;
  // Erasing during the walk would shift later entries down, so the next Animator would miss its
  // turn and the last indices would lie past the end.
  if (r.walking) {
    *it = nullptr;
    r.holes = true;
  } else {
    r.animators.erase(it);
  }
}

std::size_t AnimationSystem::count() {
  const auto& list = registry().animators;
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::animate(float dt, float unscaledDt) {
  Registry& r = registry();
  r.walking = true;
  // By index and up to the count at the start: handlers may add or remove Animators.
  const std::size_t n = r.animators.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Animator* a = r.animators[i]) a->advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
  }
  r.walking = false;
  if (r.holes) {
    std::erase(r.animators, nullptr);
    r.holes = false;
  }
}

}  // namespace platform
