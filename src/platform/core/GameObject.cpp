// SPDX-License-Identifier: MIT
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace platform {

// Carries out the object operations that need the Scene or the Transform tree: activity changes
// and new components go to the owning scene, while parent and path lookups go through the
// transform.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, because the scene is told the old effective state.
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  scene_->onHierarchyActivityMaybeChanged(*this, was);
}

void GameObject::attach(std::unique_ptr<Component> c) { scene_->addComponent(*this, std::move(c)); }

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace platform
