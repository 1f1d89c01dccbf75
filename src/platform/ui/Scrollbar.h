// SPDX-License-Identifier: MIT
// A scroll position 0..1 shown by a handle that covers `size` of the bar's length. Dragging
// the handle moves it with the finger; pressing the bar outside the handle jumps the handle's
// centre there. A ScrollView with this bar keeps the two in step both ways: setting the value
// scrolls the content, scrolling the content moves the value.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class UIRect;

class Scrollbar final : public Component, public PointerHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIRect* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  bool interactable = true;
  std::vector<std::function<void(float)>> onValueChanged;
  std::vector<std::function<void()>> onBeginDrag;
  std::vector<std::function<void()>> onEndDrag;

  float value() const { return value_; }
  void setValue(float v);  // clamped to 0..1; tells the listeners when it changed
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);  // the handle's share of the bar, 0..1
  // Counts every change of value, so a ScrollView can tell that someone else moved the bar.
  unsigned changeCount() const { return changes_; }

  void Awake() override { updateVisuals(); }

  bool acceptsPress() const override { return true; }
  bool acceptsDrag() const override { return interactable; }
  void pointerDown(const PointerEvent& e) override;
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent& e) override;

 private:
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void updateVisuals();
  // Where along the bar a canvas point lies, 0..1 of its length from the start end.
  float along(Vec2 p) const;

  float value_ = 0.f;
  float size_ = 0.2f;
  unsigned changes_ = 0;
  float grab_ = 0.f;  // the pointer's distance from the handle's start, in bar lengths
};

}  // namespace platform
