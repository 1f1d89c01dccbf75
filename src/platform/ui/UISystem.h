// SPDX-License-Identifier: MIT
// Runs the UI each frame. At phase (1), after the InputSystem (add it after that one), it
// turns the pointer into presses, clicks and drags of the controls: a press goes to the
// front-most raycast target under the finger (the graphic drawn last there, in the canvas of
// the highest sorting order) and from it to the nearest control that takes presses; a
// disabled button there swallows it. A click is the release over the same control. Moving
// more than kDragThreshold from the press starts a drag of the nearest control that takes
// drags, cancelling the press of any other control. At phase (5) it steps the scroll views on
// real time. Drawing is the Canvases' own (they are Renderers).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class UISystem final : public EngineSystem {
 public:
  static constexpr float kDragThreshold = 10.f;  // canvas units

  void beginFrame() override;
  void animate(float dt, float unscaledDt) override;

  // The front-most raycast-target graphic at a canvas point, or nullptr.
  static const Graphic* raycast(Vec2 canvasPoint);
  // True while the current press (from its down to its up frame) landed on a raycast target,
  // so game input under the UI can ignore it.
  bool pointerOverUI() const { return pressOnUI_; }

 private:
  struct Target {
    Ref<Component> component;
    PointerHandler* handler = nullptr;
    PointerHandler* live() const;
  };
  static Target handlerFor(const Graphic* hit, bool (PointerHandler::*accepts)() const);
  void release(const PointerEvent& e);

  Target press_;
  Target drag_;
  Vec2 pressPosition_{};
  bool tracking_ = false;  // a press went down on the UI and has not been released
  bool dragging_ = false;
  bool pressOnUI_ = false;
};

}  // namespace platform
