// SPDX-License-Identifier: MIT
// Generation-checked handles. Every GameObject and Component holds a slot in one table;
// destroying it bumps the slot's generation, so every handle to it reads as dead from then
// on, even after the slot is reused.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live thing
  constexpr bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  static Handle acquire();
  static void release(Handle h);
  static bool alive(Handle h) {
    const auto& g = generations();
    return h.generation != 0 && h.index < g.size() && g[h.index] == h.generation;
  }

 private:
  // Inline, as every Ref check reads it.
  static std::vector<std::uint32_t>& generations() {
    static std::vector<std::uint32_t> g{0};  // slot 0 is never handed out
    return g;
  }
  static std::vector<std::uint32_t>& freeSlots();
};

// The common base of GameObject and Component: a live handle for as long as it exists.
class Object {
 public:
  Object() : handle_(HandleTable::acquire()) {}
  virtual ~Object() { HandleTable::release(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// A weak handle to a GameObject or a Component. It reads as empty once its target is
// destroyed ("the target no longer exists" is `!ref`). Destruction is deferred to the end
// of the frame, so a handle stays usable for the rest of the frame in which Destroy was
// called.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p), handle_(p ? p->handle() : Handle{}) {}  // NOLINT(google-explicit-constructor)
  Ref(T& p) : ptr_(&p), handle_(p.handle()) {}                 // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : ptr_(o.get()), handle_(o.get() ? o.get()->handle() : Handle{}) {}  // NOLINT

  explicit operator bool() const { return ptr_ != nullptr && HandleTable::alive(handle_); }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferencing a dead Ref");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref{}; }

  // Two handles are equal when they name the same thing (dead handles compare by identity).
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return p ? handle_ == p->handle() : !*this; }

 private:
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace platform
