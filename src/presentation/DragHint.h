// SPDX-License-Identifier: MIT
// The moving part of the dynamite hint: a hand that drags from the explosive button to where
// the monsters stand, over a dotted arc. The button's place is asked for each time the hint
// comes out (the slots lay their buttons out when the battle starts).
//
// Hooks: OnEnable lays the dots along the arc, puts the hand at the button and starts its
// drag, repeated on real time (the hint may show while the clock is stopped).
//
// Ownership: the pieces are children of the hint, laid out by its builder; points are canvas
// units (1920x1080, origin at the bottom-left).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform {
class GameObject;
class UIRect;
}  // namespace platform

namespace deckguard {

class DragHint : public platform::Component {
 public:
  std::function<std::optional<platform::Vec2>()> from;  // the button
  platform::Vec2 fallbackFrom{960.f, 110.f};            // without a button
  platform::Vec2 to{};                                  // where the drag lets go
  platform::UIRect* mover = nullptr;                    // placed at the button
  platform::GameObject* hand = nullptr;                 // inside the mover, dragged
  std::vector<platform::UIRect*> dots;
  platform::UIRect* target = nullptr;  // the ring where it lets go
  float seconds = 1.4f;
  float arcHeight = 90.f;  // canvas units the arc rises above the straight line

  void OnEnable() override;

 private:
  platform::TweenId drag_ = 0;
};

}  // namespace deckguard
