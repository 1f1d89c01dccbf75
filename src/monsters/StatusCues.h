// SPDX-License-Identifier: MIT
// Shape badges over a monster for its status effects, shown while the option "ShapeCues" is
// on: a triangle while it burns, a hexagon while it is frozen, a diamond while mustard gas
// eats at it. The flame, the ice tint and the gas keep their colours; the shapes only add.
//
// Hooks: Awake reads the option (off: the badges stay hidden and Update does nothing) and
// takes the monster; Update shows each badge while its status holds (no badge once the
// monster is dying), switching an object only when its status changes.
//
// Ownership: the badges are child objects of the monster, made by its template.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace deckguard {

class MonsterController;

class StatusCues : public platform::Component {
 public:
  platform::GameObject* burning = nullptr;
  platform::GameObject* frozen = nullptr;
  platform::GameObject* gassed = nullptr;

  void Awake() override;
  void Update() override;

 private:
  MonsterController* monster_ = nullptr;
  bool on_ = false;
};

}  // namespace deckguard
