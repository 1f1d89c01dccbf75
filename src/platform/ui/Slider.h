// SPDX-License-Identifier: MIT
// A value between minValue and maxValue shown by a fill rectangle that stretches from one
// end (its anchors are set to cover the value's share) and an optional handle placed at the
// value. Bars (health, waves, loading) are sliders that are not interactable; an interactable
// one follows the finger from the press on.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class UIRect;

class Slider final : public Component, public PointerHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIRect* fillRect = nullptr;
  UIRect* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers), moves the fill and handle, and tells the listeners
  // when the value changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value's share of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }

  void Awake() override { setValueWithoutNotify(value_); }

  bool acceptsPress() const override { return true; }
  bool acceptsDrag() const override { return interactable; }
  void pointerDown(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;

 private:
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float clampValue(float v) const;
  void updateVisuals();
  void followPointer(Vec2 p);

  float value_ = 0.f;
};

}  // namespace platform
