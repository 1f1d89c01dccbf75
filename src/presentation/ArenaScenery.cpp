// SPDX-License-Identifier: MIT
#include "presentation/ArenaScenery.h"

#include <array>

#include "foundation/Services.h"
#include "platform/core/GameObject.h"

namespace deckguard {

void ArenaScenery::Awake() {
  CurrentLevel& level = Services::get().level;
  if (level.arenaNumber == 0) level.arenaNumber = 1;
  const int arena = level.arenaNumber;
  // Leaves before any object is touched, so the scenery stays as the screen was built.
  if (arena < 1 || arena > 3) return;
  const std::array<platform::GameObject*, 3> stuff{arena1Stuff, arena2Stuff, arena3Stuff};
  for (int i = 0; i < 3; ++i) {
    // Arena 2 shows the object at index 1 and hides those at 0 and 2; unset objects are skipped.
    if (stuff[static_cast<std::size_t>(i)] != nullptr) stuff[static_cast<std::size_t>(i)]->SetActive(i + 1 == arena);
  }
}

}  // namespace deckguard
