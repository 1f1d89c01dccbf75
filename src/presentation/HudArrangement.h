// SPDX-License-Identifier: MIT
// The battle HUD laid out as the player's options say: mirrored left for right for a
// left-handed player ("LeftHandedHud") and at the chosen size ("UiScale"). It works on the
// layout data the builders gave every rectangle of the HUD, never on the builders:
//
// - the HUD is gone through from its canvas down to its elements (the first rectangles that
//   stand on a point of their parent, its anchors meeting: a button, a counter, a bar), the
//   full-screen groups between them included;
// - mirrored: each of these rectangles has its anchors, pivot and anchored position
//   reflected about the vertical middle of its parent (`mirrored`), so every element stands
//   where the mirror image puts it while its insides stay as built (a counter's icon still
//   before its number, words still read left to right);
// - scaled: each element grows about its pivot, and its pivot's distance to the nearest of its
//   parent's two edges and middle, in each direction, grows in proportion: what sits in a
//   corner stays in the corner, what is centred stays centred, whatever point it is anchored to.
// With both options off the HUD is exactly as built.
//
// Hooks: LateUpdate of the first frame takes the layout of every rectangle under the object
// (by then every part of the HUD has placed its buttons in Start) and applies the options;
// `apply` does it again from that layout after an option changed.
//
// Ownership: the rectangles are weak handles; one that is gone is skipped.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

class HudArrangement : public platform::Component {
 public:
  // The layout reflected about the vertical middle of the parent.
  static platform::UILayout mirrored(const platform::UILayout& layout);
  // The layout of an element (anchors meeting) of a parent of `parentSize`, `scale` times as
  // big: the pivot's distance to the nearest edge or middle of the parent grows `scale` times,
  // each way.
  static platform::UILayout scaled(const platform::UILayout& layout, platform::Vec2 parentSize, float scale);

  void LateUpdate() override;
  // Lays the HUD out again, from the layout it was built with, as the options now say.
  void apply();
  bool captured() const { return captured_; }

 private:
  struct Placed {
    platform::Ref<platform::UIRect> rect;
    platform::UILayout layout;  // as built
    platform::Vec3 scale;       // as built
    bool element = false;       // grows with the HUD's size (a group does not)
    platform::Vec2 parentSize;  // the parent's size as built, canvas units
  };
  void capture(platform::GameObject& object);

  std::vector<Placed> placed_;
  bool captured_ = false;
};

}  // namespace deckguard
