// SPDX-License-Identifier: MIT
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIRect.h"

namespace platform {

// Keeps a value between two limits, which may come in either order, and shows it through the
// anchors of a fill and a handle, each optional. A press or drag turns the pointer's place into a
// share of the slider's length and sets the value from it. Listeners hear of a value only when it
// still differs after clamping and rounding.
float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Swapped limits work because both signs cancel: from 10 down to 0, a value of 2.5 gives -7.5 /
// -10 = 0.75. Equal limits would divide by zero, so they give 0.
float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range == 0.f ? 0.f : clamp01((value_ - minValue) / range);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  if (value_ == before) return;
  for (const auto& listener : onValueChanged) {
    if (listener) listener(value_);
  }
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  // The share covered, measured from the start end of the slider.
  const float lo = reversed() ? 1.f - t : 0.f;
  const float hi = reversed() ? 1.f : t;
  const float at = reversed() ? 1.f - t : t;
  if (fillRect != nullptr) {
    if (horizontal()) {
      fillRect->anchorMin = {lo, 0.f};
      fillRect->anchorMax = {hi, 1.f};
    } else {
      fillRect->anchorMin = {0.f, lo};
      fillRect->anchorMax = {1.f, hi};
    }
  }
  if (handleRect != nullptr) {
    if (horizontal()) {
      handleRect->anchorMin = {at, 0.f};
      handleRect->anchorMax = {at, 1.f};
    } else {
      handleRect->anchorMin = {0.f, at};
      handleRect->anchorMax = {1.f, at};
    }
  }
}

void Slider::followPointer(Vec2 p) {
  const Rect r = UIRect::placementOf(gameObject()).rect();
  const float length = horizontal() ? r.width() : r.height();
  // A slider without length has no place to measure, so its value stays.
  if (length <= 0.f) return;
  float t = horizontal() ? (p.x - r.min.x) / length : (p.y - r.min.y) / length;
  if (reversed()) t = 1.f - t;
  setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
  if (interactable) followPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
  if (interactable) followPointer(e.position);
}

}  // namespace platform
