// SPDX-License-Identifier: MIT
// Chooses the battle's scenery by the level's arena: each arena has its own sky, sea, shore
// and light under one object, and only the chosen arena's object is shown. An arena number
// of 0 (a battle started without a level button, such as a new player's first) counts as
// arena 1 and is stored so in the level choice; an arena without scenery changes nothing.
//
// Hooks: Awake (when the battle screen is built) makes the choice.
//
// Ownership: the scenery objects belong to the battle screen; `environmentBg` is what every
// arena shares and stays as it is.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class ArenaScenery : public platform::Component {
 public:
  platform::GameObject* environmentBg = nullptr;
  platform::GameObject* arena1Stuff = nullptr;
  platform::GameObject* arena2Stuff = nullptr;
  platform::GameObject* arena3Stuff = nullptr;

  void Awake() override;
};

}  // namespace deckguard
