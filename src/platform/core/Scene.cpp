// SPDX-License-Identifier: MIT
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Visits an object and its descendants, parents first. Children are copied first so that a
// hook which re-parents or creates objects cannot invalidate the walk.
template <class F>
void forSubtree(GameObject& o, F&& f) {
  f(o);
  const std::vector<Transform*> kids = o.transform().children();
  for (Transform* k : kids) forSubtree(k->gameObject(), f);
}
}  // namespace

Scene::~Scene() {
  // Tear down without calling hooks: the engine is going away.
  objects_.clear();
}

// The new object takes the last slot and remembers it in `index_`, which destroyNow() uses to free
// it. A child starts with its parent's effective activity, so one created under an inactive parent
// is inactive as well. No hooks run, as there are no components yet.
GameObject& Scene::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.index_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

// The component is registered and owned by its object before any hook runs, so Awake already finds
// it in place. Awake and OnEnable follow at once on an active object; Start is left to
// startAndUpdate() in a later frame.
void Scene::addComponent(GameObject& o, std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = &o;
  ref.createdFrame_ = Time::frameCount;
  ref.index_ = components_.size();
  components_.push_back(&ref);
  enlist(ref, kToStart);
  if (ref.overrides(Component::kFixedUpdateHook)) enlist(ref, kFixedUpdaters);
  if (ref.overrides(Component::kUpdateHook)) enlist(ref, kUpdaters);
  if (ref.overrides(Component::kLateUpdateHook)) enlist(ref, kLateUpdaters);
  o.components_.push_back(std::move(c));
  // Inside a BuildScope the hooks wait for awakenPending(). Until then `inBuild_` also keeps
  // activate() and setComponentEnabled() from calling them early.
  if (buildDepth_ > 0) {
    ref.inBuild_ = true;
    pendingAwake_.push_back(&ref);
    return;
  }
  if (o.activeInHierarchy_) {
    ref.awoken_ = true;
    ref.Awake();
    // Awake may have disabled the component, destroyed it or deactivated its object, so the
    // conditions are read again.
    if (ref.enabled_ && !ref.destroyPending_ && o.activeInHierarchy_) enableComponent(ref);
  }
}

void Scene::enlist(Component& c, HookList list) {
  auto& entries = hookLists_[list];
  // Remembering the position lets delist() clear the entry without a search.
  c.listed_[list] = entries.size();
  entries.push_back(&c);
}

void Scene::delist(Component& c) {
  for (std::size_t list = 0; list < kHookLists; ++list) {
    std::size_t& at = c.listed_[list];
    if (at == Component::kNotListed) continue;
    // Clearing instead of erasing keeps the other positions valid, both for `listed_` and for a
    // frame loop that is walking the list by index.
    hookLists_[list][at] = nullptr;
    at = Component::kNotListed;
  }
}

// Removes the cleared entries, keeps the order and rewrites the stored positions: in [A, null, C],
// C moves from 2 to 1 and its `listed_` must follow, or a later delist() would clear the wrong
// entry.
void Scene::closeUp(HookList list) {
  auto& entries = hookLists_[list];
  std::erase(entries, nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->listed_[list] = i;
}

void Scene::forget(Component& c) {
  components_[c.index_] = nullptr;
  delist(c);
}

void Scene::awakenPending() {
  // Handles guard against components destroyed (at once, by a load) during the pass.
  std::vector<Ref<Component>> batch(pendingAwake_.begin(), pendingAwake_.end());
  // The queue is emptied before any hook runs, because an Awake may open a BuildScope of its own
  // and queue new components.
  pendingAwake_.clear();
  for (auto& r : batch) {
    if (r) r->inBuild_ = false;
  }
  // Every Awake of the batch comes before the first OnEnable below. Components on inactive objects
  // are passed over here and get their Awake from activate() later.
  for (auto& r : batch) {
    if (r && !r->awoken_ && r->gameObject().activeInHierarchy_) {
      r->awoken_ = true;
      r->Awake();
    }
  }
  for (auto& r : batch) {
    if (r && r->awoken_ && r->enabled_ && !r->destroyPending_ && r->gameObject().activeInHierarchy_)
      enableComponent(*r);
  }
}

// `enabledCalled_` pairs the two hooks: OnEnable cannot run twice in a row, and OnDisable runs
// only after an OnEnable. The flag changes before the hook, so a nested call from inside the hook
// returns at once.
void Scene::enableComponent(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
}

void Scene::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Scene::setComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  // The new value is stored in any case; on an inactive object or during a build, activate() or
  // awakenPending() reads it later.
  if (!c.owner_->activeInHierarchy_ || c.inBuild_) return;
  if (on) {
    // This happens when a hook enables a sibling that activate() has not reached yet: the object
    // already counts as active, but the sibling still lacks its Awake.
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    enableComponent(c);
  } else {
    disableComponent(c);
  }
}

// The caller passes the activity from before its change. The new value needs both the object's own
// flag and an active parent, so switching on a child of an inactive parent changes nothing and
// calls no hooks.
void Scene::onHierarchyActivityMaybeChanged(GameObject& o, bool wasActiveInHierarchy) {
  const GameObject* p = o.parent();
  const bool now = o.activeSelf_ && (p == nullptr || p->activeInHierarchy_);
  if (now == wasActiveInHierarchy) return;
  if (now) {
    activate(o);
  } else {
    deactivate(o);
  }
}

void Scene::activate(GameObject& o) {
  o.activeInHierarchy_ = true;
  // By index, with the size read each time, because Awake and OnEnable may add components to this
  // object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.inBuild_ || c.destroyPending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && o.activeInHierarchy_) enableComponent(c);
  }
  const std::vector<Transform*> kids = o.transform_.children_;
  for (Transform* k : kids) {
    GameObject& child = k->gameObject();
    // A child switched off by itself stays inactive, and one that a hook has already activated is
    // not visited twice. If a hook deactivated this object meanwhile, the rest of the children are
    // left alone.
    if (child.activeSelf_ && !child.activeInHierarchy_ && o.activeInHierarchy_) activate(child);
  }
}

void Scene::deactivate(GameObject& o) {
  o.activeInHierarchy_ = false;
  // By index: an OnDisable may add components to this object, which would invalidate
  // iterators.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    disableComponent(c);
    // Coming after OnDisable, this also cancels routines started in that hook. Delayed calls are
    // not touched and stay registered.
    Component::scheduler().stopAll(c);
  }
  const std::vector<Transform*> kids = o.transform_.children_;
  for (Transform* k : kids) {
    GameObject& child = k->gameObject();
    if (child.activeInHierarchy_) deactivate(child);
  }
}

void Scene::markDestroy(GameObject& o) {
  forSubtree(o, [](GameObject& g) { g.destroyPending_ = true; });
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  markDestroy(object);
  // Only the top object is queued; destroyNow() walks down to its descendants.
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Scene::destroyPending() {
  // OnDestroy may destroy more; run until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Handles replace the raw pointers before any hook runs, so a component that goes away during
    // the pass is skipped. Hooks can then add to the emptied queue, which the outer loop picks up.
    std::vector<Ref<Component>> comps(componentDestroyQueue_.begin(), componentDestroyQueue_.end());
    componentDestroyQueue_.clear();
    for (auto& c : comps) {
      if (c) destroyComponentNow(*c);
    }
    const std::vector<Ref<GameObject>> objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& o : objs) {
      if (o) destroyNow(*o);
    }
  }
  if (needsCompact_) compact();
}

// The hooks run first, while the component is still owned and listed. The scheduler and the engine
// systems let go next, and erasing it from its owner's list frees it, so `c` must not be used
// after that.
void Scene::destroyComponentNow(Component& c) {
  disableComponent(c);
  if (c.awoken_) c.OnDestroy();
  Component::scheduler().forget(c);
  if (onComponentGone) onComponentGone(c);
  forget(c);
  std::erase(pendingAwake_, &c);
  auto& list = c.owner_->components_;
  std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  needsCompact_ = true;
}

// Works in stages over the whole subtree: OnDisable, then every OnDestroy, then release, then
// freeing. Hooks can therefore still reach the other objects of the subtree. The subtree is
// gathered after deactivate(), so children added by an OnDisable are included.
void Scene::destroyNow(GameObject& o) {
  if (o.activeInHierarchy_) deactivate(o);
  std::vector<GameObject*> subtree;
  forSubtree(o, [&subtree](GameObject& g) { subtree.push_back(&g); });
  for (GameObject* g : subtree) {
    // By index: an OnDestroy may add components, which would invalidate iterators.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // From here on, Destroy() on this component returns at once and does not queue it.
      c.destroyPending_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      Component::scheduler().forget(*c);
      if (onComponentGone) onComponentGone(*c);
      forget(*c);
      std::erase(pendingAwake_, c.get());
    }
  }
  if (Transform* p = o.transform_.parent_) std::erase(p->children_, &o.transform_);
  o.transform_.parent_ = nullptr;
  o.transform_.forgetWorld();
  // Children are freed before parents so no transform points at freed memory.
  // NOLINTNEXTLINE(modernize-loop-convert): std::views::reverse is beyond clang 14's tools.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_[(*it)->index_].reset();
  needsCompact_ = true;
}

// Closes the gaps left by destruction and renumbers what moved. With objects [A, empty, C], C goes
// from slot 2 to 1; a stale `index_` would make destroyNow() free another slot.
void Scene::compact() {
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->index_ = i;
  for (std::size_t list = 0; list < kHookLists; ++list) closeUp(static_cast<HookList>(list));
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
  needsCompact_ = false;
}

void Scene::clearForLoad() {
  for (auto& o : objects_) {
    // Roots are enough, since Destroy() marks the whole subtree. Persistence is read on the root
    // only, which is why DontDestroyOnLoad() climbs to it.
    if (o && !o->destroyPending_ && o->parent() == nullptr && !o->persistent_) Destroy(*o);
  }
  destroyPending();
}

void Scene::destroyAll() {
  // An OnDestroy may create objects; a few passes catch those, and the destructor takes any
  // that keep coming.
  constexpr int kPasses = 4;
  for (int pass = 0; pass < kPasses && !objects_.empty(); ++pass) {
    for (auto& o : objects_) {
      if (o && !o->destroyPending_ && o->parent() == nullptr) Destroy(*o);
    }
    destroyPending();
  }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  root->persistent_ = true;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    // Slots can be empty between destroyNow() and compact(), when hooks may still search. The
    // first match in creation order wins.
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o && o->parent() == nullptr) out.push_back(o.get());
  }
  return out;
}

// For "Root/Child/Grandchild" the slash is at 4: "Root" is matched against the root names and
// "Child/Grandchild" goes to GameObject::find. If that fails, the search goes on with the next
// root of the same name.
GameObject* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o || o->destroyPending_ || o->parent() != nullptr || o->name_ != rootName) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* g = o->find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

void Scene::fixedUpdate() {
  const auto& list = hookLists_[kFixedUpdaters];
  // The size is fixed up front, so components added by a hook wait for a later pass.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) c->FixedUpdate();
  }
}

void Scene::startAndUpdate() {
  const std::int64_t frame = Time::frameCount;
  auto& toStart = hookLists_[kToStart];
  const std::size_t waiting = toStart.size();
  bool started = false;
  for (std::size_t i = 0; i < waiting; ++i) {
    Component* c = toStart[i];
    // A component created in frame 10 can start in frame 11 at the earliest. One that is disabled
    // or inactive keeps its entry and is tried again each frame.
    if (c && c->awoken_ && c->createdFrame_ < frame && c->enabled_ && c->owner_->activeInHierarchy_) {
      c->started_ = true;
      toStart[i] = nullptr;
      c->listed_[kToStart] = Component::kNotListed;
      started = true;
      c->Start();
    }
  }
  if (started) closeUp(kToStart);
  // Runs after the Start pass, so a component gets its first Update in the same frame as its
  // Start.
  const auto& updaters = hookLists_[kUpdaters];
  const std::size_t n = updaters.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters[i];
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) c->Update();
  }
}

// Walks all components, not a hook list, and asks for Awake rather than Start, so this hook can
// arrive before Start.
void Scene::applicationPause(bool paused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_) c->OnApplicationPause(paused);
  }
}

void Scene::applicationFocus(bool focused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_) c->OnApplicationFocus(focused);
  }
}

void Scene::applicationQuit() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_) c->OnApplicationQuit();
  }
}

void Scene::lateUpdate() {
  const auto& list = hookLists_[kLateUpdaters];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A component added during this frame's Update may already be listed, but `started_` holds it
    // back until its Start has run.
    if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) c->LateUpdate();
  }
}

}  // namespace platform
