// SPDX-License-Identifier: MIT
// Finds which trigger pairs overlap after each physics step and turns the changes into
// enter and leave callbacks.
//
// The pairs are found from the shapes themselves (their boxes, then an exact overlap test)
// rather than from Box2D's contacts, because Box2D reports sensor contacts only when one of
// the two bodies is dynamic and awake; transform-driven colliders would miss them.
//
// Order of one step's callbacks: every leave, then every enter, each list sorted by the
// pair's creation orders (lower first); within a pair the earlier-created side is called
// first. Each side calls every component (enabled or not) of the collider's object, then of
// the attached rigid body's object when that is another object. A callback is skipped once either
// collider has left the world (deactivated, disabled, destroyed) since the step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

class Collider2D;
class GameObject;

class TriggerTracker {
 public:
  // Recomputes the overlapping pairs of the colliders in the world, noting what changed.
  void update(const std::vector<Collider2D*>& colliders);
  // Calls the hooks for the changes noted by the last update.
  void dispatch();
  // Forgets a collider's overlaps without any callback.
  void drop(const Collider2D& c);
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    std::uint64_t first;  // creation orders, first < second
    std::uint64_t second;
    Collider2D* a;
    Collider2D* b;
    bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };
  struct Box {
    float minX;
    float maxX;
    float minY;
    float maxY;
    Collider2D* collider;
    bool trigger;  // the collider's, kept here so the sweep reads one array
  };
  struct Change {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    std::uint32_t generationA;
    std::uint32_t generationB;
    bool enter;
  };

  // The pairs of one step, found by their creation orders in an open-addressed table of
  // indices into the list it was built from (no allocation once the table has grown to
  // the crowd). `contains` is given that same list.
  class PairSet {
   public:
    void build(const std::vector<Pair>& pairs);
    bool contains(const std::vector<Pair>& pairs, const Pair& p) const;

   private:
    static std::size_t hash(const Pair& p);
    std::vector<std::uint32_t> slots_;  // index + 1 into the list, 0 when empty
  };

  static bool meet(const Collider2D& a, const Collider2D& b);
  void noteChange(const Pair& p, bool enter);
  static void deliver(const Change& c, bool aSide);
  static bool stillThere(const Ref<Collider2D>& c, std::uint32_t generation);
  static bool bothThere(const Change& c);
  // Whether a component of the object has a trigger hook.
  static bool listens(const GameObject& object);
  static void callObject(const Ref<GameObject>& object, const Change& c, bool aSide);

  std::vector<Box> boxes_;
  std::vector<Pair> pairs_;  // overlapping now, in the order the sweep found them
  std::vector<Pair> found_;
  PairSet pairSet_;            // of pairs_
  PairSet foundSet_;           // of found_, while an update runs
  bool pairSetStale_ = false;  // drop() changed pairs_ since pairSet_ was built
  std::vector<Pair> left_;
  std::vector<Pair> entered_;
  std::vector<Change> changes_;
  std::vector<Change> delivering_;
};

}  // namespace platform
