// SPDX-License-Identifier: MIT
// The calls a projectile makes into parts of the battle that are built elsewhere: the
// shooting-practice targets of the battle tutorial and the gasoline cans of the explosive
// slots. Each part sets its entry when it is created on the battle screen and clears it when
// it is destroyed; an entry that is not set does nothing. Shared by every projectile.
#pragma once

#include <functional>

namespace platform {
class GameObject;
}

namespace deckguard {

struct ProjectileHooks {
  // The battle tutorial (TutorialManager): a projectile touched shooting target `target`;
  // it leaves `tutorialObjects`. The projectile hides the target itself.
  static inline std::function<void(platform::GameObject& target)> removeTutorialObject;
  // The explosive slots (PowerupController): every gasoline can on the field explodes.
  static inline std::function<void()> GasolineCanBlast;

  // Every entry back to unset (tests, screen changes).
  static void reset() {
    removeTutorialObject = nullptr;
    GasolineCanBlast = nullptr;
  }
};

}  // namespace deckguard
