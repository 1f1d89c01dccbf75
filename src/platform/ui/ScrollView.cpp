// SPDX-License-Identifier: MIT
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRect.h"

namespace platform {

namespace {
// How quickly the measured drag speed follows the finger (per second).
constexpr float kVelocityFollowRate = 10.f;
// Rubber band of an elastic drag past the end: the overshoot shown for `over` units of finger
// travel, never more than the viewport's length.
constexpr float kRubberBand = 0.55f;
// The sign of `over` is kept and the result flattens out towards `viewLength`. For 500 units over
// in a view of 1000: 500 * 0.55 / 1000 = 0.275, and 1 - 1 / 1.275 is about 0.216, so about 216
// units show.
float rubber(float over, float viewLength) {
  if (viewLength <= 0.f) return 0.f;
  const float shown = (1.f - 1.f / (std::abs(over) * kRubberBand / viewLength + 1.f)) * viewLength;
  return over < 0.f ? -shown : shown;
}
// The share of a gap an exponential approach closes in `dt` with time constant `tau`.
float approach(float dt, float tau) { return tau <= 0.f ? 1.f : 1.f - std::exp(-dt / tau); }
}  // namespace

// A local static is built on first use, so a view can register whatever the order in which other
// statics start.
std::vector<ScrollView*>& ScrollView::registry() {
  static std::vector<ScrollView*> views;
  return views;
}

const std::vector<ScrollView*>& ScrollView::active() { return registry(); }

void ScrollView::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void ScrollView::OnDisable() {
  // The registry holds plain pointers, so a disabled view must leave it or callers of active()
  // would still reach it.
  std::erase(registry(), this);
  dragging_ = false;
  velocity_ = {};
}

Rect ScrollView::viewRect() const {
  return viewport != nullptr ? viewport->worldRect() : UIRect::placementOf(gameObject()).rect();
}

Vec2 ScrollView::contentPosition() const { return content->anchoredPosition(); }
void ScrollView::setContentPosition(Vec2 p) { content->setAnchoredPosition(p); }

// Anchored positions are in the parent's units while rectangles and pointers are in canvas units;
// dividing by this scale turns a canvas distance into a content one.
Vec2 ScrollView::parentScale() const {
  const GameObject* parent = content->gameObject().parent();
  const Vec2 s = parent != nullptr ? UIRect::placementOf(*parent).scale : Vec2{1.f, 1.f};
  // A zero scale would make every offset infinite; such content cannot be seen anyway.
  return {s.x != 0.f ? s.x : 1.f, s.y != 0.f ? s.y : 1.f};
}

// Tests a position without moving the content: its current rectangle is shifted by the difference
// to `p`. With a view of 0..100 and content that would lie at 20..320, off.x is -20 canvas units,
// returned as -10 under a parent scale of 2.
Vec2 ScrollView::boundsOffset(Vec2 p) const {
  const Vec2 scale = parentScale();
  const Vec2 shift = p - contentPosition();
  Rect c = content->worldRect();
  c.min += Vec2{shift.x * scale.x, shift.y * scale.y};
  c.max += Vec2{shift.x * scale.x, shift.y * scale.y};
  const Rect v = viewRect();
  Vec2 off{};
  // Content narrower than the view rests at its left end; shorter content at its top.
  if (c.width() <= v.width() || c.min.x > v.min.x) {
    off.x = v.min.x - c.min.x;
  } else if (c.max.x < v.max.x) {
    off.x = v.max.x - c.max.x;
  }
  if (c.height() <= v.height() || c.max.y < v.max.y) {
    off.y = v.max.y - c.max.y;
  } else if (c.min.y > v.min.y) {
    off.y = v.min.y - c.min.y;
  }
  // An axis that does not scroll gets no correction, even when the content lies outside the view
  // along it.
  return {horizontal ? off.x / scale.x : 0.f, vertical ? off.y / scale.y : 0.f};
}

// Measures how much of the spare length lies hidden before the view's start. A view of 0..100 over
// content at -50..250 has 200 to spare and 50 hidden, which gives 0.25.
Vec2 ScrollView::normalizedPosition() const {
  if (content == nullptr) return {};
  const Rect c = content->worldRect();
  const Rect v = viewRect();
  const float spareX = c.width() - v.width();
  const float spareY = c.height() - v.height();
  return {spareX > 0.f ? clamp01((v.min.x - c.min.x) / spareX) : 0.f,
          spareY > 0.f ? clamp01((v.min.y - c.min.y) / spareY) : 0.f};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
  setHorizontalNormalizedPosition(n.x);
  setVerticalNormalizedPosition(n.y);
}

// The inverse of normalizedPosition: with 200 to spare, 0.25 puts the content's left edge 50 units
// left of the view's. Content that fits stays where it is.
void ScrollView::setHorizontalNormalizedPosition(float n) {
  if (content == nullptr) return;
  const Rect c = content->worldRect();
  const Rect v = viewRect();
  const float spare = c.width() - v.width();
  if (spare <= 0.f) return;
  const float wantedMin = v.min.x - clamp01(n) * spare;
  Vec2 p = contentPosition();
  p.x += (wantedMin - c.min.x) / parentScale().x;
  setContentPosition(p);
  // Left over speed would carry the content away from the place just set.
  velocity_.x = 0.f;
}

void ScrollView::setVerticalNormalizedPosition(float n) {
  if (content == nullptr) return;
  const Rect c = content->worldRect();
  const Rect v = viewRect();
  const float spare = c.height() - v.height();
  if (spare <= 0.f) return;
  const float wantedMin = v.min.y - clamp01(n) * spare;
  Vec2 p = contentPosition();
  p.y += (wantedMin - c.min.y) / parentScale().y;
  setContentPosition(p);
  velocity_.y = 0.f;
}

// Later pages lie at smaller x but larger y, hence the two signs. With a spacing of 400, x = -950
// gives 2.375 and so page 2. When both axes scroll, the horizontal one decides.
int ScrollView::nearestPage() const {
  if (content == nullptr || snapSpacing <= 0.f) return 0;
  const Vec2 p = contentPosition();
  const float along = horizontal ? -p.x : p.y;
  int page = static_cast<int>(std::lround(along / snapSpacing));
  page = std::max(page, 0);
  if (pageCount > 0) page = std::min(page, pageCount - 1);
  return page;
}

// Only chooses the target; step() does the moving. The axis that is not paged keeps its present
// position as its target, so the glide leaves it alone.
void ScrollView::snapTo(int page) {
  if (content == nullptr || snapSpacing <= 0.f) return;
  page = std::max(page, 0);
  if (pageCount > 0) page = std::min(page, pageCount - 1);
  snapTarget_ = contentPosition();
  const float at = static_cast<float>(page) * snapSpacing;
  if (horizontal) {
    snapTarget_.x = -at;
  } else {
    snapTarget_.y = at;
  }
  snapping_ = true;
  velocity_ = {};
}

// Reads the content's position, so `content` must be set, as acceptsDrag() requires. A running
// snap ends here, and drag() adds the finger's whole travel to the position stored now.
void ScrollView::beginDrag(const PointerEvent& /*e*/) {
  dragging_ = true;
  snapping_ = false;
  velocity_ = {};
  dragStart_ = contentPosition();
  for (const auto& f : onBeginDrag) {
    if (f) f();
  }
}

void ScrollView::drag(const PointerEvent& e) {
  if (!dragging_ || content == nullptr) return;
  const Vec2 scale = parentScale();
  // Measured from the press, so the content stays under the finger from the first touch.
  const Vec2 moved = e.position - e.pressPosition;
  const Vec2 a = axes();
  Vec2 p = dragStart_ + Vec2{moved.x / scale.x * a.x, moved.y / scale.y * a.y};
  if (movement != Movement::Unrestricted) {
    const Vec2 off = boundsOffset(p);
    if (movement == Movement::Clamped) {
      p += off;
    } else {
      // `off` leads back to the edge and its negative is the overshoot, so each line returns to
      // the edge and adds the damped overshoot. Content pulled 500 past the edge of a 1000 wide
      // view shows about 216 past it.
      const Rect v = viewRect();
      if (off.x != 0.f) p.x += off.x + rubber(-off.x * scale.x, v.width()) / scale.x;
      if (off.y != 0.f) p.y += off.y + rubber(-off.y * scale.y, v.height()) / scale.y;
    }
  }
  setContentPosition(p);
}

void ScrollView::endDrag(const PointerEvent& /*e*/) {
  dragging_ = false;
  // Without paging the measured speed is kept and feeds the glide in step(); snapTo() clears it.
  if (snapSpacing > 0.f) snapTo(nearestPage());
  for (const auto& f : onEndDrag) {
    if (f) f();
  }
}

void ScrollView::syncFromScrollbars() {
  // A bar whose value changed since we last wrote it was moved by the player or the game.
  if (horizontalScrollbar != nullptr && horizontalScrollbar->changeCount() != seenHorizontal_) {
    setHorizontalNormalizedPosition(horizontalScrollbar->value());
    snapping_ = false;
  }
  if (verticalScrollbar != nullptr && verticalScrollbar->changeCount() != seenVertical_) {
    setVerticalNormalizedPosition(verticalScrollbar->value());
    snapping_ = false;
  }
}

void ScrollView::syncToScrollbars() {
  const Rect c = content->worldRect();
  const Rect v = viewRect();
  const Vec2 n = normalizedPosition();
  if (horizontalScrollbar != nullptr) {
    horizontalScrollbar->setSize(c.width() > 0.f ? std::min(v.width() / c.width(), 1.f) : 1.f);
    horizontalScrollbar->setValueWithoutNotify(n.x);
    // Our own write raises the count as well, so it is read afterwards; otherwise the next step
    // would take that write for an outside move and end any snap.
    seenHorizontal_ = horizontalScrollbar->changeCount();
  }
  if (verticalScrollbar != nullptr) {
    verticalScrollbar->setSize(c.height() > 0.f ? std::min(v.height() / c.height(), 1.f) : 1.f);
    verticalScrollbar->setValueWithoutNotify(n.y);
    seenVertical_ = verticalScrollbar->changeCount();
  }
}

// Takes in outside moves of the bars first, then lets one of drag, snap or glide act on the
// position, and writes the result back to the bars last.
void ScrollView::step(float dt) {
  if (content == nullptr) return;
  syncFromScrollbars();
  Vec2 p = contentPosition();
  if (dragging_) {
    // Speed needs an earlier position and a time above 0 to divide by. The cap at 1 keeps a long
    // frame from overshooting the measured speed.
    if (hasPrevious_ && dt > 0.f) {
      const Vec2 measured = (p - previous_) / dt;
      velocity_ = Vec2::lerp(velocity_, measured, std::min(1.f, dt * kVelocityFollowRate));
    }
  } else if (snapping_) {
    const Vec2 gap = snapTarget_ - p;
    // Each step covers only a share of the gap, 16% at 0.016 s, so the last half unit is closed in
    // one go.
    if (gap.length() <= kSettleDistance) {
      p = snapTarget_;
      snapping_ = false;
    } else {
      p += gap * std::min(1.f, dt * kSnapRate);
    }
  } else {
    const Vec2 off = movement == Movement::Unrestricted ? Vec2{} : boundsOffset(p);
    // A power of the time makes the decay independent of frame length: two steps of 0.5 s keep
    // about 0.367 each, together the same 0.135 as one step of 1 s.
    const float keep = std::pow(decelerationRate, dt);
    const auto settle = [&](float& pos, float& vel, float offset) {
      if (movement == Movement::Elastic && offset != 0.f) {
        // Past an end: spring back, forgetting the glide.
        vel = 0.f;
        // With a time constant of 0.1 s, a step of 0.016 s closes about 15% of the offset.
        pos += std::abs(offset) <= kSettleDistance ? offset : offset * approach(dt, elasticity);
      } else if (inertia && vel != 0.f) {
        pos += vel * dt;
        vel *= keep;
        if (std::abs(vel) < kStopSpeed) vel = 0.f;
      } else {
        vel = 0.f;
      }
    };
    settle(p.x, velocity_.x, off.x);
    settle(p.y, velocity_.y, off.y);
    // `off` was measured before the glide moved `p`, so the bounds are measured again.
    if (movement == Movement::Clamped) p += boundsOffset(p);
  }
  if (p != contentPosition()) setContentPosition(p);
  // Stored in every mode, so the first speed measured in a drag starts from the last step's
  // position.
  previous_ = p;
  hasPrevious_ = true;
  syncToScrollbars();
}

}  // namespace platform
