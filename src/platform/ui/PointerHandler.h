// SPDX-License-Identifier: MIT
// What a control receives from the UISystem. A press goes to the nearest object, from the
// graphic that was hit up through its parents, whose component accepts presses; a drag goes
// to the nearest one that accepts drags (which may be an outer control, such as the scroll
// view around a button: then the button's press is cancelled when the drag begins).
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct PointerEvent {
  Vec2 position{};       // canvas units, now
  Vec2 pressPosition{};  // where the press went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool acceptsPress() const { return false; }
  virtual bool acceptsDrag() const { return false; }
  virtual void pointerDown(const PointerEvent& /*e*/) {}
  // The press ended; `inside` when the pointer is released over this same control.
  virtual void pointerUp(const PointerEvent& /*e*/, bool /*inside*/) {}
  // The press became a drag of another control, or the control went away.
  virtual void pointerCancel() {}
  virtual void beginDrag(const PointerEvent& /*e*/) {}
  virtual void drag(const PointerEvent& /*e*/) {}
  virtual void endDrag(const PointerEvent& /*e*/) {}
};

}  // namespace platform
