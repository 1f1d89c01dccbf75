// SPDX-License-Identifier: MIT
#include "platform/ui/Scrollbar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace platform {

// Keeps a value and a handle share, both clamped to 0..1, and shows them through the handle's
// anchors. A pointer position becomes a share of the bar's length, loses the grip taken at the
// press and goes through setValue, which tells listeners only of a real difference. The change
// count rises on each write, silent or equal ones too.
void Scrollbar::setValueWithoutNotify(float v) {
  ++changes_;
  value_ = clamp01(v);
  updateVisuals();
}

void Scrollbar::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  if (value_ == before) return;
  for (const auto& listener : onValueChanged) {
    if (listener) listener(value_);
  }
}

void Scrollbar::setSize(float s) {
  size_ = clamp01(s);
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  if (handleRect == nullptr) return;
  // The handle's start travels over what the handle leaves free: value 0.5 with size 0.2 covers
  // 0.4..0.6, and value 1 ends exactly at 1.
  float lo = value_ * (1.f - size_);
  float hi = lo + size_;
  if (reversed()) {
    const float flippedLo = 1.f - hi;
    hi = 1.f - lo;
    lo = flippedLo;
  }
  if (horizontal()) {
    handleRect->anchorMin = {lo, 0.f};
    handleRect->anchorMax = {hi, 1.f};
  } else {
    handleRect->anchorMin = {0.f, lo};
    handleRect->anchorMax = {1.f, hi};
  }
}

float Scrollbar::along(Vec2 p) const {
  const Rect r = UIRect::placementOf(gameObject()).rect();
  const float length = horizontal() ? r.width() : r.height();
  if (length <= 0.f) return 0.f;
  const float t = horizontal() ? (p.x - r.min.x) / length : (p.y - r.min.y) / length;
  return reversed() ? 1.f - t : t;
}

void Scrollbar::pointerDown(const PointerEvent& e) {
  if (!interactable) return;
  const float t = along(e.position);
  const float start = value_ * (1.f - size_);
  if (t >= start && t <= start + size_) {
    // A press on the handle leaves the value alone and remembers the grip, so a drag starts
    // without a jump.
    grab_ = t - start;
    return;
  }
  // Outside the handle: centre it on the finger, and keep that grip for a drag.
  grab_ = size_ * 0.5f;
  drag(e);
}

void Scrollbar::beginDrag(const PointerEvent& /*e*/) {
  for (const auto& f : onBeginDrag) {
    if (f) f();
  }
}

void Scrollbar::drag(const PointerEvent& e) {
  if (!interactable) return;
  const float travel = 1.f - size_;
  if (travel <= 0.f) return;
  // With size 0.2 and a grip of 0.1, a pointer at 0.5 gives 0.4 / 0.8 = 0.5.
  setValue((along(e.position) - grab_) / travel);
}

void Scrollbar::endDrag(const PointerEvent& /*e*/) {
  for (const auto& f : onEndDrag) {
    if (f) f();
  }
}

}  // namespace platform
