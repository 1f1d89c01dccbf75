// SPDX-License-Identifier: MIT
// The dimming of a hint with a clear hole round what it points at: four dark rectangles frame
// the hole, a picture of the dimming with a soft round middle fills it (so the light is a soft
// circle, not a square cut), a ring marks it, and the hint's pointer and arrow stand beside it. The point can
// move (a gift box flying in): it is asked for every frame.
//
// Hooks: LateUpdate (after everything has moved) lays the pieces out; without a point this
// frame the dimming covers the whole screen and the ring hides.
//
// Ownership: the pieces are children of the hint, laid out by its builder; `focus` answers in
// canvas units (1920x1080, origin at the bottom-left).
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class UIRect;
}

namespace deckguard {

class HintSpotlight : public platform::Component {
 public:
  std::function<std::optional<platform::Vec2>()> focus;
  platform::Vec2 hole{220.f, 220.f};          // the clear area, canvas units
  std::array<platform::UIRect*, 4> shades{};  // left, right, below, above
  platform::UIRect* ring = nullptr;           // centred on the point
  platform::UIRect* softHole = nullptr;       // fills the hole: dim at its corners, clear in the round middle
  // Pieces placed at the point plus their offset (the pointer hand, an arrow).
  struct Follower {
    platform::UIRect* rect = nullptr;
    platform::Vec2 offset{};
  };
  std::array<Follower, 2> followers{};

  static constexpr platform::Vec2 kScreen{1920.f, 1080.f};

  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace deckguard
