// SPDX-License-Identifier: MIT
// The base of every behaviour. The engine calls the hooks below; override the ones you need.
//
// When each hook runs (see docs/engine.md for the whole frame):
//   Awake      once, when the component is added to an active object (for objects built by a
//              template or a screen builder: after the whole tree exists), or on its object's
//              first activation.
//   OnEnable   after Awake, and each time the component or its object becomes active again.
//   Start      once, before the first Update, in the frame after the component was created.
//   FixedUpdate  every fixed step of 0.02 s of game time (none while timeScale is 0).
//   Update     every frame. LateUpdate every frame after routines and animation.
//   OnDisable  when the component or its object becomes inactive, and before OnDestroy.
//   OnDestroy  once, at the end of the frame in which Destroy was called.
//   OnTriggerEnter2D / OnTriggerExit2D  in the fixed step, when a collider of this object
//              starts or stops overlapping a trigger (or is one).
//   OnApplicationPause(paused)  between frames, when the application goes to the background
//              (paused = true: the window was minimised) and when it comes back (false).
//   OnApplicationFocus(focused)  between frames, when the window loses the keyboard focus
//              (focused = false: the player went to another window) and when it gets it back.
//   OnApplicationQuit  once, between frames, when the application is about to end (the
//              window was closed, or a headless run is over), before anything is destroyed.
//   The application hooks reach every awake, enabled component on an active object.
//
// The engine skips the per-frame and trigger hooks of a component whose class does not
// override them (GameObject::AddComponent notes which ones it does), so a crowd of parts that
// only draw costs no call per frame. An override must not call Component's own empty version.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Starts a routine owned by this component's object. Does nothing (and logs) when the
  // object is inactive.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls `method` after `delay` seconds of game time (checked from the next frame on, like
  // routine waits). Delayed calls go on while the object
  // is inactive and end with the component.
  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    scheduleInvoke(method, delay, -1.f);
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float rate) {
    scheduleInvoke(method, delay, rate);
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    const auto key = keyOf(method);
    const std::type_index type{typeid(C)};
    scheduler().cancelInvoke(*this, &type, &key);
  }
  void CancelInvoke() { scheduler().cancelInvoke(*this, nullptr, nullptr); }

  // The hooks the engine calls in loops over many components, one bit each.
  enum Hook : std::uint8_t {
    kFixedUpdateHook = 1U << 0U,
    kUpdateHook = 1U << 1U,
    kLateUpdateHook = 1U << 2U,
    kTriggerHooks = 1U << 3U,  // OnTriggerEnter2D or OnTriggerExit2D
    kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kTriggerHooks,
  };
  // The hooks above that class T overrides (an override anywhere between Component and T
  // gives the member another class, so this is known while compiling).
  template <class T>
  static constexpr std::uint8_t overriddenHooks() {
    std::uint8_t mask = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdateHook;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdateHook;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdateHook;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)> ||
        !std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>) {
      mask |= kTriggerHooks;
    }
    return mask;
  }
  // Whether this component's class overrides `hook` (true for every hook of a component not
  // made by AddComponent).
  bool overrides(Hook hook) const { return (hooks_ & hook) != 0; }
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    return scheduler().isInvoking(*this, typeid(C), keyOf(method));
  }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;

  static RoutineScheduler& scheduler();
  template <class C>
  static RoutineScheduler::InvokeKey keyOf(void (C::*method)()) {
    static_assert(sizeof(method) <= sizeof(RoutineScheduler::InvokeKey));
    RoutineScheduler::InvokeKey key{};
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
  }
  template <class C>
  void scheduleInvoke(void (C::*method)(), float delay, float rate) {
    C* self = static_cast<C*>(this);
    scheduler().invoke(
        *this, typeid(C), keyOf(method), [self, method] { (self->*method)(); }, delay, rate);
  }

  GameObject* owner_ = nullptr;
  std::int64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool inBuild_ = false;   // waiting for its BuildScope to end
  std::size_t index_ = 0;  // position in the scene's component list
  // Positions in the scene's lists of components yet to start and of those whose class has
  // a per-frame hook (see Scene::HookList); kNotListed when not in one.
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::array<std::size_t, 4> listed_{kNotListed, kNotListed, kNotListed, kNotListed};
  std::uint8_t hooks_ = kAllHooks;  // the loop hooks its class overrides
  // Set at its first routine or delayed call: stopping or forgetting those of a component
  // that never had one needs no search.
  mutable bool scheduled_ = false;
};

}  // namespace platform
