// SPDX-License-Identifier: MIT
#include "platform/animation/AnimationEventReceiver.h"

#include "platform/core/GameObject.h"

namespace platform {

// Keeps one table of handlers per animated object, keyed by event name. Components fetch the
// receiver with of(), which adds it on first use, and bind names; receive() later looks up an
// event's name and runs its handler.
AnimationEventReceiver& AnimationEventReceiver::of(GameObject& object) {
  if (auto* r = object.GetComponent<AnimationEventReceiver>()) return *r;
  return object.AddComponent<AnimationEventReceiver>();
}

void AnimationEventReceiver::bind(std::string functionName, std::function<void()> handler) {
  // The wrapper drops the event argument, so both bind overloads fill the same table.
  handlers_[std::move(functionName)] = [h = std::move(handler)](const AnimationEvent&) { h(); };
}

void AnimationEventReceiver::bind(std::string functionName, Handler handler) {
  handlers_[std::move(functionName)] = std::move(handler);
}

void AnimationEventReceiver::unbind(std::string_view functionName) {
  // The map's transparent comparator lets find take the view without building a string; an unknown
  // name is ignored.
  if (const auto it = handlers_.find(functionName); it != handlers_.end()) handlers_.erase(it);
}

bool AnimationEventReceiver::isBound(std::string_view functionName) const { return handlers_.contains(functionName); }

bool AnimationEventReceiver::receive(const AnimationEvent& event) {
  const auto it = handlers_.find(event.functionName);
  if (it == handlers_.end()) return false;
  // A copy, because the handler may unbind or rebind its own name while it runs.
  const Handler handler = it->second;
  handler(event);
  return true;
}

}  // namespace platform
