// SPDX-License-Identifier: MIT
// The player's options as rows of a settings panel: each option's words at the left and its
// on/off switch at the right, the HUD's size last with a button that steps through the
// scales. Both settings panels (the main menu's, the battle's) lay them out with this; the
// words are content/texts/options.json.
//
//   OptionSwitches& options = buildOptionRows(scene, *frame, {.at = {260.f, 250.f}});
//   options.onChanged = [] { ... };  // a battle lays its HUD out again
#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class OptionSwitches;
}

namespace deckguard::screens {

struct OptionRowsLayout {
  platform::Vec2 at{0.f, 0.f};  // the centre of the first row, from the frame's centre
  float width = 860.f;          // words and switch
  float spacing = 92.f;         // from one row's centre to the next one's
  float fontSize = 36.f;
};

// Builds the rows under `frame` and an OptionSwitches on it.
OptionSwitches& buildOptionRows(platform::Scene& scene, platform::GameObject& frame, const OptionRowsLayout& layout);

}  // namespace deckguard::screens
