// SPDX-License-Identifier: MIT
// Where a UI object is on its canvas (canvas units, from the design area's bottom-left):
// its rectangle's pivot, whatever its anchors; an object without a rectangle by its Transform.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

inline platform::Vec2 uiPosition(const platform::GameObject& object) {
  if (const auto* rect = object.GetComponent<platform::UIRect>()) return rect->worldPivot();
  return object.transform().position().xy();
}

}  // namespace deckguard
