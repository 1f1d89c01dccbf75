// SPDX-License-Identifier: MIT
// Lays out the battle tutorials: the shooting-practice targets on the field (from
// content/layouts/tutorial.json), the hints on their own canvas above the HUD (captions
// from content/texts/tutorial.json) and the TutorialManager that shows them. Each hint is a
// full-screen object: the shooting hint and the collect hint have their pointer hand as first
// child; the dynamite, collect and boost hints dim the battle round a clear hole at what they
// point at.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class TutorialManager;
}

namespace deckguard::screens {

struct TutorialSetup {
  // Where things stand on the screen now (canvas units), or nothing when they are not there.
  std::function<std::optional<platform::Vec2>()> giftBox;         // the box on the field
  std::function<std::optional<platform::Vec2>()> dynamiteButton;  // the first explosive button
  std::function<std::optional<platform::Vec2>()> boostButton;
};

class TutorialBuilder {
 public:
  static constexpr int kCanvasOrder = 7;  // above the HUD (5), below the monster panels (8)

  static TutorialManager& build(platform::Scene& scene, const TutorialSetup& setup);
  // The screen point of a world point, through the main camera (or the default view).
  static platform::Vec2 toScreen(platform::Vec2 world);
};

}  // namespace deckguard::screens
