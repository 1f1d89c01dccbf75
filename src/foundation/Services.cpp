// SPDX-License-Identifier: MIT
#include "foundation/Services.h"

#include "foundation/Bootstrap.h"
#include "foundation/LoadingManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace deckguard {

// Creates the process-wide services on first use and hands out what has registered with them. Only
// this method creates anything; the other accessors read the current handle and return nullptr
// when it is empty, so asking for the sound manager never builds a root object or needs an engine.
Services& Services::get() {
  if (Services* s = current_.get()) return *s;
  platform::Scene& scene = platform::Engine::current().scene();
  platform::GameObject& root = scene.createObject(kObjectName);
  scene.DontDestroyOnLoad(root);
  Services& services = root.AddComponent<Services>();
  // Known at once, also inside a build scope that holds Awake back.
  current_ = services;
  return services;
}

Services* Services::find() { return current_.get(); }

SoundManager* Services::sound() {
  const Services* s = current_.get();
  return s != nullptr ? s->soundManager.get() : nullptr;
}

LoadingManager* Services::loader() {
  const Services* s = current_.get();
  return s != nullptr ? s->loadingManager.get() : nullptr;
}

Bootstrap* Services::bootstrap() {
  const Services* s = current_.get();
  return s != nullptr ? s->bootstrapObject.get() : nullptr;
}

// Only the registered instance clears the handle, so destroying another one leaves the current
// services reachable.
void Services::OnDestroy() {
  if (current_ == this) current_.reset();
}

}  // namespace deckguard
