// SPDX-License-Identifier: MIT
// Owns every GameObject and drives the component hooks. One Scene lives for the whole
// engine; loading a screen replaces its objects except those marked persistent.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an active, empty object (under `parent` when given).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  // Marks an object and its children for destruction at the end of the frame. They keep
  // answering until then. Calling it twice is harmless.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // While a BuildScope lives, new components wait: when the outermost scope ends every one
  // of them gets Awake (in creation order), then OnEnable. Templates and screen builders use
  // it so that components can find each other in Awake.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
    ~BuildScope() {
      if (--scene_.buildDepth_ == 0) scene_.awakenPending();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Lookup. Only objects not pending destruction are found; the tag forms see active
  // objects only.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // "Root/Child/Grandchild"; inactive objects are found too.
  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }

  // Keeps a root object (and its children) alive across screen loads.
  void DontDestroyOnLoad(GameObject& object);

  // Frame phases, called by the Engine in order.
  void fixedUpdate();
  void startAndUpdate();
  void lateUpdate();
  // The application hooks, outside the frame.
  void applicationPause(bool paused);
  void applicationFocus(bool focused);
  void applicationQuit();
  void destroyPending();
  // Destroys every object not marked persistent, at once.
  void clearForLoad();
  // Destroys every object, persistent ones too, with their OnDisable and OnDestroy hooks, so
  // static instance fields are cleared when the engine goes away.
  void destroyAll();

  // Called by the activation and parenting code.
  void onHierarchyActivityMaybeChanged(GameObject& object, bool wasActiveInHierarchy);
  void setComponentEnabled(Component& c, bool on);
  void addComponent(GameObject& object, std::unique_ptr<Component> c);

  // Called just before an object's components are destroyed, so that engine systems
  // (physics, renderers) can let go of it. Set by the Engine.
  std::function<void(const Component&)> onComponentGone;

 private:
  void awakenPending();
  void activate(GameObject& o);
  void deactivate(GameObject& o);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void markDestroy(GameObject& o);
  void compact();

  // Components the frame loops visit, each list in creation order, so that a crowd of parts
  // that never start again and have no per-frame hook is not walked every frame. An entry is
  // cleared (nullptr) when its component leaves the list and the list closes up later.
  enum HookList : std::uint8_t { kToStart, kFixedUpdaters, kUpdaters, kLateUpdaters, kHookLists };
  void enlist(Component& c, HookList list);
  void delist(Component& c);
  void closeUp(HookList list);
  void forget(Component& c);  // takes a component that is going away out of every list

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // every live component in creation order
  std::array<std::vector<Component*>, kHookLists> hookLists_;
  std::vector<Component*> pendingAwake_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int buildDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace platform
