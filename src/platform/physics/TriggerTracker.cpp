// SPDX-License-Identifier: MIT
#include "platform/physics/TriggerTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapesOverlap.h"

namespace platform {

void TriggerTracker::update(const std::vector<Collider2D*>& colliders) {
  // Sort and sweep over the shapes' boxes: one sort by left edge, then each box meets only
  // the boxes that start before it ends. For a few hundred moving shapes this is several
  // times cheaper than a query of Box2D's tree per trigger.
  boxes_.clear();
  for (Collider2D* c : colliders) {
    if (c->fixture_ == nullptr || c->gameObject().destroyPending()) continue;
    if (c->treeProxy_ >= 0 || c->heldSlot_ >= 0) {
      boxes_.push_back({c->boxLower_.x, c->boxUpper_.x, c->boxLower_.y, c->boxUpper_.y, c, c->isTrigger_});
      continue;
    }
    const b2AABB& box = c->fixture_->GetAABB(0);
    boxes_.push_back({box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y, c, c->isTrigger_});
  }
  std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
  found_.clear();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const Box& a = boxes_[i];
    for (std::size_t j = i + 1; j < boxes_.size() && boxes_[j].minX <= a.maxX; ++j) {
      const Box& b = boxes_[j];
      if (b.minY > a.maxY || b.maxY < a.minY) continue;
      if (!a.trigger && !b.trigger) continue;
      if (meet(*a.collider, *b.collider)) {
        const bool aFirst = a.collider->serial_ < b.collider->serial_;
        Collider2D* first = aFirst ? a.collider : b.collider;
        Collider2D* second = aFirst ? b.collider : a.collider;
        found_.push_back({first->serial_, second->serial_, first, second});
      }
    }
  }

  // Which pairs ended and which began, by looking each list up in the other's table; the
  // changes are then put in pair order (far fewer than the pairs, so cheap to sort).
  if (pairSetStale_) {
    pairSet_.build(pairs_);
    pairSetStale_ = false;
  }
  foundSet_.build(found_);
  left_.clear();
  entered_.clear();
  // A side on its way out (pending destruction) gets no leave: dispatch skips it.
  for (const Pair& p : pairs_) {
    if (!foundSet_.contains(found_, p)) left_.push_back(p);
  }
  for (const Pair& p : found_) {
    if (!pairSet_.contains(pairs_, p)) entered_.push_back(p);
  }
  std::sort(left_.begin(), left_.end());
  std::sort(entered_.begin(), entered_.end());
  for (const Pair& p : left_) noteChange(p, false);
  for (const Pair& p : entered_) noteChange(p, true);
  pairs_.swap(found_);
  std::swap(pairSet_, foundSet_);  // the table follows its list
}

void TriggerTracker::PairSet::build(const std::vector<Pair>& pairs) {
  std::size_t capacity = 16;
  while (capacity < pairs.size() * 2) capacity *= 2;
  slots_.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    std::size_t at = hash(pairs[i]) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

bool TriggerTracker::PairSet::contains(const std::vector<Pair>& pairs, const Pair& p) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash(p) & mask; slots_[at] != 0; at = (at + 1) & mask) {
    if (pairs[slots_[at] - 1] == p) return true;
  }
  return false;
}

std::size_t TriggerTracker::PairSet::hash(const Pair& p) {
  std::uint64_t h = p.first * 0x9E3779B97F4A7C15ull ^ (p.second + 0x632BE59BD9B4E019ull);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

bool TriggerTracker::meet(const Collider2D& a, const Collider2D& b) {
  // Colliders of one rigid body, or of one object, never meet.
  if (a.placingBody() == b.placingBody() || &a.gameObject() == &b.gameObject()) return false;
  return shapesOverlap(*a.fixture_->GetShape(), a.placement(), *b.fixture_->GetShape(), b.placement());
}

void TriggerTracker::drop(const Collider2D& c) {
  if (std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; }) > 0) pairSetStale_ = true;
}

void TriggerTracker::noteChange(const Pair& p, bool enter) {
  changes_.push_back({Ref<Collider2D>(p.a), Ref<Collider2D>(p.b), p.a->generation_, p.b->generation_, enter});
}

void TriggerTracker::dispatch() {
  delivering_.swap(changes_);
  for (const Change& c : delivering_) {
    deliver(c, true);
    deliver(c, false);
  }
  delivering_.clear();
}

bool TriggerTracker::stillThere(const Ref<Collider2D>& c, std::uint32_t generation) {
  return c && c->generation_ == generation && c->inWorld();
}

bool TriggerTracker::bothThere(const Change& c) {
  return stillThere(c.a, c.generationA) && stillThere(c.b, c.generationB);
}

void TriggerTracker::deliver(const Change& c, bool aSide) {
  if (!bothThere(c)) return;
  const Collider2D& self = aSide ? *c.a : *c.b;
  GameObject& own = self.gameObject();
  const Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* body = rb != nullptr && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
  // Most sides of a crowd's pairs (a monster's hit area) have no component that listens.
  if (!listens(own) && (body == nullptr || !listens(*body))) return;
  const Ref<GameObject> object(own);
  const Ref<GameObject> bodyObject(body);
  callObject(object, c, aSide);
  callObject(bodyObject, c, aSide);
}

bool TriggerTracker::listens(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(),
                     [](const auto& k) { return k->overrides(Component::kTriggerHooks); });
}

void TriggerTracker::callObject(const Ref<GameObject>& object, const Change& c, bool aSide) {
  // Hooks may deactivate or destroy either side, or add components: check before each call.
  // Components whose class has no trigger hook would do nothing: they are passed over.
  for (std::size_t k = 0; object && k < object->components().size(); ++k) {
    Component& target = *object->components()[k];
    if (!target.overrides(Component::kTriggerHooks)) continue;
    if (!bothThere(c)) return;
    Collider2D& other = aSide ? *c.b : *c.a;
    if (c.enter) {
      target.OnTriggerEnter2D(other);
    } else {
      target.OnTriggerExit2D(other);
    }
  }
}

}  // namespace platform
