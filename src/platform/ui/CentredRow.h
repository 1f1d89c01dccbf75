// SPDX-License-Identifier: MIT
// Lays the shown members of a row side by side, a fixed gap between their edges, the whole
// row centred on `centreX` of their parent: a row of buttons that some moments show only in
// part (a result panel's ways out) never shows a hole where a hidden one stands.
//
// Hooks: LateUpdate, every frame, after the game's rules have shown and hidden members that
// frame. Only the members' x changes; each member's `attached` rectangle (a note over a
// button) keeps the member's x. Members are in the row's order, left to right.
//
// Ownership: the rectangles belong to their objects; the row only points at them.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class UIRect;

class CentredRow final : public Component {
 public:
  struct Member {
    UIRect* rect = nullptr;
    UIRect* attached = nullptr;  // optional
  };
  std::vector<Member> members;
  float gap = 30.f;     // between two shown members' edges, parent units
  float centreX = 0.f;  // the row's middle, as an anchored x

  void LateUpdate() override { arrange(); }
  // Places the shown members now.
  void arrange();
};

}  // namespace platform
