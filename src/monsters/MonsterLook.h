// SPDX-License-Identifier: MIT
// The tints of a monster's picture: a short white flash on every hit (the picture added over
// itself, see DrawItem::glow, so it whitens whatever its colours) and a cold tint while frozen,
// and switching the picture's sprites off and on (the standing spiders' electric shock keeps
// their picture object, so only its sprites go). It sits on the monster's root; the picture
// is `MonsterController::monsterSprite`.
//
// Hooks: Start (after the spawner's layering) collects the picture's sprite renderers once;
// the flash is a timed sequence on game time. Only the colour's red, green and blue are
// tinted, so clips that fade a part's alpha keep working.
//
// Ownership: the renderers are parts of the monster's own tree and live as long as it does.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class SpriteRenderer;
}

namespace deckguard {

class MonsterLook : public platform::Component {
 public:
  platform::Color hitColour{1.f, 1.f, 1.f, 1.f};
  float hitGlow = 1.6f;  // additive copies of the picture during the flash
  platform::Color frozenColour{0.62f, 0.85f, 1.f, 1.f};
  float flashSeconds = 0.08f;  // game time

  void Start() override;

  void flash();
  void setFrozen(bool frozen);
  // Hiding remembers which sprites were on; showing switches those back on.
  void setPictureVisible(bool visible);

  bool isFlashing() const { return flashing_; }
  bool isFrozen() const { return frozen_; }

 private:
  void collect();
  void tint(platform::Color c, float glow = 0.f);
  platform::Color restingColour() const { return frozen_ ? frozenColour : platform::Color::white(); }
  platform::Routine flashSequence();

  std::vector<platform::Ref<platform::SpriteRenderer>> parts_;
  std::vector<bool> shownBeforeHiding_;  // which parts were on when the picture was hidden
  platform::RoutineId flashRoutine_;
  bool collected_ = false;
  bool flashing_ = false;
  bool frozen_ = false;
  bool hidden_ = false;
};

}  // namespace deckguard
