// SPDX-License-Identifier: MIT
// Builds a figure from its rig (content/art/<figure>/rig.json): one child object per part,
// named as the part, hung from its parent part at its offset, with a SpriteRenderer showing
// the part's rest sprite at the part's order on the given sorting layer (or on the part's own
// "layer", for a part that must sort among other figures: the bow foam in each lane). Rigs are read once
// and kept; a rig that cannot be read is reported once (file and part) and builds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard::screens {

class RigBuilder {
 public:
  // One picture of a figure at rest: its sprite, where its pivot sits from the figure's
  // origin (world units, the offsets of its parents added up) and its order.
  struct RestPart {
    std::string name;
    std::string sprite;
    platform::Vec2 at{};
    int order = 0;
  };

  // True when the figure's rig exists and reads well.
  static bool has(std::string_view figure);
  // A picture of the figure outside its rest rig ("extras": {"skeleton": ...}), or "".
  static std::string extra(std::string_view figure, std::string_view name);
  // The figure as it stands at rest, drawn whole: every visible part with a picture, back to
  // front (by order). Empty when the rig is unknown or broken.
  static std::vector<RestPart> restPose(std::string_view figure);
  // The parts under `parent`; returns the first part's object, or nullptr when the rig is
  // unknown or broken.
  static platform::GameObject* build(platform::Scene& scene, platform::GameObject& parent, std::string_view figure,
                                     std::string_view sortingLayer);
};

}  // namespace deckguard::screens
