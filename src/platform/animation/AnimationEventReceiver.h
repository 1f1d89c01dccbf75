// SPDX-License-Identifier: MIT
// Where a clip's events go: a table of named operations on the animated object. Game
// components bind the operations they offer, usually in Awake:
//
//   auto& events = AnimationEventReceiver::of(gameObject());
//   events.bind("DeathEvent", [this] { DestroyMonster(); });
//   events.bind("Footstep", [this](const AnimationEvent& e) { step(e.intParameter); });
//
// The Animator on the same object calls `receive` in frame phase 5 when its state's time
// passes an event. Several components may bind names on one receiver; binding a name again
// replaces the earlier handler. Handlers may do anything game code does (set parameters, Play,
// destroy the object, switch the Animator off).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class AnimationEventReceiver : public Component {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;

  // The receiver on `object`, added to it when it has none.
  static AnimationEventReceiver& of(GameObject& object);

  void bind(std::string functionName, std::function<void()> handler);
  void bind(std::string functionName, Handler handler);
  void unbind(std::string_view functionName);
  bool isBound(std::string_view functionName) const;

  // Calls the handler bound to `event.functionName`; false when nothing is bound to it.
  bool receive(const AnimationEvent& event);

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace platform
